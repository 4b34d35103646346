/*
 * Lays out a stored test as a one-page certificate: notices, facts, identification, verdict,
 * tables of key figures and signature lines. Each section takes the y where it starts and returns
 * the y where the next may start, so the last return value is the height used. The same layout
 * code runs first to measure at smaller and smaller scales and then once more to draw. Both passes
 * must therefore take the same path, and a section that draws without adding to y would upset the
 * fit.
 */
#include "export/certificate_page.h"

#include "export/certificate_table.h"
#include "export/iso_time.h"
#include "export/pdf_text.h"
#include "platform/font/cp437.h"
#include "results/bench_file.h"
#include "results/starter_master.h"
#include "verdict/verdict_text.h"

#include <algorithm>
#include <array>

namespace qvn {

namespace {

constexpr double Margin = 36;
constexpr double ContentWidth = PortraitWidth - 2 * Margin;
constexpr double ColumnGap = 14;
constexpr double TableColumnWidth = (ContentWidth - ColumnGap) / 2;
constexpr const char* Sans = "DejaVu Sans";
// Failing rows at most on the verdict's list; the tables mark every one.
constexpr size_t ListedFailingRows = 10;
// Smaller and smaller, until the page holds it all.
constexpr std::array<double, 6> Scales{1.0, 0.92, 0.85, 0.78, 0.72, 0.66};

// Matched by position with the lines of the header file in identification(), so the order here
// must follow the order of those lines.
constexpr std::array<const char*, 12> FieldNames{"Date",      "Time",      "Oxide batch", "Product type",
                                                 "Bias",      "Record level", "Thickness", "Viscosity",
                                                 "Coater",    "Size of roll", "Roll number", "Operator"};

struct Column {
    const char* caption;
    // The six widths add up to 1; widening one column means narrowing another, or the row runs
    // past its table.
    double width; // of the table's width
};
// Row, unit, test, master, allowed, result.
constexpr std::array<Column, 6> TableColumns{{{"Row", 0.24}, {"Unit", 0.13}, {"Test", 0.12},
                                              {"Master", 0.12}, {"Allowed", 0.22}, {"Result", 0.17}}};

void inkBlack(PdfText& t) { t.ink(0, 0, 0); }

// Worded to follow the mark and a colon in the notice, and meant for simulated or replayed
// benches: a bench on any bus but Replay is described as simulated, so the caller checks
// simulatedBench first.
std::string simulatedNotice(const TestBench& bench) {
    const std::string how = bench.bus == TestBench::Bus::Replay
                                ? "replayed from the recording " + bench.address
                                : "measured on the simulated bench" +
                                      (bench.address.empty() ? std::string() : " (scenario " + bench.address + ")");
    return how + ", not by instruments: this is no real roll's result.";
}
void inkMuted(PdfText& t) { t.ink(0.33, 0.33, 0.33); }

class Certificate {
public:
    // Keeps references to the text, test and limits, which must outlive this object.
    Certificate(PdfText& text, const StoredTest& test, const JudgedLimits& limits, double scale)
        : t_(text), test_(test), limits_(limits), s_(scale) {}

    // The bottom of what was laid out.
    double layOut() {
        double y = Margin;
        y = title(y);
        y = marks(y);
        // The two blocks stand side by side: facts take 44% of the width, identification starts at
        // 47% and takes the other 53%. The next section starts 8 below the longer one.
        y = std::max(facts(y, Margin, ContentWidth * 0.44), identification(y, Margin + ContentWidth * 0.47,
                                                                          ContentWidth * 0.53)) + 8;
        y = verdict(y);
        y = tables(y);
        return signatures(y);
    }

private:
    double title(double y) {
        t_.font({Sans, 15, true});
        inkBlack(t_);
        t_.at(Margin, y + 13, "QVN, INC. - Quality Control Test Certificate");
        return y + 22;
    }

    // A framed notice over the width of the page.
    double notice(double y, const std::string& word, const std::string& text) {
        t_.font({Sans, 9.5, true});
        const double lineHeight = 12;
        const std::string line = word + ": " + text;
        // Wrapped beforehand with the same font and width as the paragraph below, because the
        // frame needs its height first: two lines give 2 * 12 + 6 = 30.
        const double height = static_cast<double>(t_.wrap(line, ContentWidth - 12).size()) * lineHeight + 6;
        inkBlack(t_);
        t_.box(Margin, y, ContentWidth, height, 1.6);
        t_.paragraph(Margin + 6, y + 12, ContentWidth - 12, lineHeight, line);
        return y + height + 6;
    }

    // Both notices can appear on one page, one below the other. A test stored without its bench
    // gets no simulated notice; its Bus fact says that the bench was not recorded.
    double marks(double y) {
        if (const auto& bench = test_.value.bench; bench && simulatedBench(*bench))
            y = notice(y, simulatedMark(*bench), simulatedNotice(*bench));
        if (const Identification* master = test_.masterIdentification(); master && isStarterMaster(master->text))
            y = notice(y, "WARNING",
                       "the master is still the installation's STARTER placeholder, not a measured roll: "
                       "save a tested roll as the master set before certifying rolls against it.");
        return y;
    }

    // Label and value in two columns, the value wrapped to its width.
    double fact(double y, double x, double width, const std::string& label, const std::string& value) {
        const double lineHeight = 10.5 * s_;
        const double labelWidth = width * 0.3;
        t_.font({Sans, 8 * s_, false});
        inkMuted(t_);
        t_.at(x, y + lineHeight, label);
        inkBlack(t_);
        // The value may wrap over several lines, so the next fact starts below the paragraph's
        // height and not one line down.
        return y + t_.paragraph(x + labelWidth, y + lineHeight, width - labelWidth, lineHeight, value);
    }

    double facts(double y, double x, double width) {
        const auto& bench = test_.value.bench;
        // When the stored time cannot be read as a time, the text from the archive is printed as
        // it stands.
        const auto stored = storedTime(test_.storedAt);
        const HeaderFile& header = test_.identification().text;
        y = fact(y, x, width, "Record", std::to_string(test_.recordNumber));
        y = fact(y, x, width, "Station", cp437TextToUtf8(test_.station));
        y = fact(y, x, width, "Stored", (stored ? localIsoText(*stored) : test_.storedAt) + "  (station's date " +
                                            header.dateItem + " " + header.timeItem + ")");
        y = fact(y, x, width, "Bus", bench ? benchText(*bench) : std::string(BenchNotRecorded));
        y = fact(y, x, width, "Program", bench && !bench->program.empty() ? bench->program : BenchNotRecorded);
        const std::string& hash = test_.verdict().limitsHash;
        // An empty hash is how an unjudged test is known here; the limits' note is then left out
        // as well.
        y = fact(y, x, width, "Limits", hash.empty() ? std::string("none: the test was not judged")
                                                     : "limits.toml " + hash + "; " + limits_.note);
        return y;
    }

    double identification(double y, double x, double width) {
        const double lineHeight = 10 * s_;
        const double fieldWidth = width * 0.3, valueWidth = (width - fieldWidth) / 2;
        const auto roll = test_.identification().text.lines();
        const Identification* master = test_.masterIdentification();
        t_.font({Sans, 8 * s_, true});
        inkBlack(t_);
        t_.at(x + fieldWidth, y + lineHeight, "Roll under test");
        t_.at(x + fieldWidth + valueWidth, y + lineHeight, "Master");
        y += lineHeight + 2;
        t_.line(x, y, x + width, y, 0.4);
        for (size_t i = 0; i < FieldNames.size(); ++i) {
            t_.font({Sans, 8 * s_, false});
            inkMuted(t_);
            t_.at(x, y + lineHeight, FieldNames[i]);
            inkBlack(t_);
            const double rollHeight = t_.paragraph(x + fieldWidth, y + lineHeight, valueWidth - 4, lineHeight, roll[i]);
            const double masterHeight =
                master ? t_.paragraph(x + fieldWidth + valueWidth, y + lineHeight, valueWidth - 4, lineHeight,
                                      master->text.lines()[i])
                       : lineHeight;
            // Roll and master share the row, so the taller of the two moves y on. Without a master
            // its cells stay blank and count as one line.
            y += std::max(rollHeight, masterHeight);
        }
        t_.font({Sans, 7 * s_, false});
        inkMuted(t_);
        // Moves y on itself, so that two notes stand below each other and the returned bottom
        // includes them.
        const auto note = [&](const char* text) { y += t_.paragraph(x, y + lineHeight, width, lineHeight, text); };
        if (!master) note("The master was not stored with the test.");
        if (!test_.identificationInFull) note("The roll's fields as the archive record cut them.");
        return y;
    }

    double verdict(double y) {
        const TestVerdict& verdict = test_.verdict();
        t_.font({Sans, 12 * s_, true});
        inkBlack(t_);
        y += t_.paragraph(Margin, y + 13 * s_, ContentWidth, 14 * s_, "Verdict: " + verdictSummary(verdict)) + 2;
        const std::vector<std::string> rows = failingRowTexts(verdict);
        t_.font({Sans, 8 * s_, false});
        const double lineHeight = 10 * s_;
        // The list stops at ten rows to save height: with 13 failing rows, ten are written out and
        // the line below says "and 3 more".
        for (size_t i = 0; i < rows.size() && i < ListedFailingRows; ++i)
            y += t_.paragraph(Margin + 10, y + lineHeight, ContentWidth - 10, lineHeight, rows[i]);
        if (rows.size() > ListedFailingRows)
            y += t_.paragraph(Margin + 10, y + lineHeight, ContentWidth - 10, lineHeight,
                              "and " + std::to_string(rows.size() - ListedFailingRows) +
                                  " more failing rows, marked in the tables below");
        return y + 6;
    }

    // The rule every row of the table is judged by, shown once above it; empty when the rows
    // differ or some are not judged. A failing row says what its own value was allowed.
    static std::string commonRule(const CertificateTable& table) {
        std::string rule;
        for (const CertificateRow& row : table.rows) {
            // Failing rows are passed over, so one of them with a different allowed value does not
            // break the common rule. If every row fails, the rule stays empty and each row shows
            // its own value.
            if (row.failing) continue;
            if (row.allowed.empty() || (!rule.empty() && row.allowed != rule)) return {};
            rule = row.allowed;
        }
        return rule;
    }

    // Goes over the cells twice: first to find the tallest, then to write them. The shading needs
    // the full height and has to be painted before the text, or it would cover it. Both rounds
    // must use the same width less 3, or the text would wrap differently from what was measured.
    double cells(double y, double x, const std::array<std::string, TableColumns.size()>& texts, bool bold,
                 bool shaded) {
        const double lineHeight = 7.8 * s_;
        t_.font({Sans, 6.6 * s_, bold});
        double height = lineHeight;
        for (size_t c = 0; c < TableColumns.size(); ++c) {
            const double width = TableColumnWidth * TableColumns[c].width - 3;
            height = std::max(height, static_cast<double>(t_.wrap(texts[c], width).size()) * lineHeight);
        }
        if (shaded) {
            t_.ink(0.87, 0.87, 0.87);
            t_.fill(x, y + 1, TableColumnWidth, height);
        }
        inkBlack(t_);
        double cellX = x;
        for (size_t c = 0; c < TableColumns.size(); ++c) {
            const double width = TableColumnWidth * TableColumns[c].width;
            t_.paragraph(cellX + 1, y + lineHeight - 0.6, width - 3, lineHeight, texts[c]);
            cellX += width;
        }
        return y + height;
    }

    double table(double y, double x, const CertificateTable& table) {
        t_.font({Sans, 8 * s_, true});
        inkBlack(t_);
        y += t_.paragraph(x, y + 9 * s_, TableColumnWidth, 9.5 * s_,
                          table.name + ": " + std::string(verdictWord(table.verdict)));
        const std::string rule = commonRule(table);
        if (!rule.empty()) {
            t_.font({Sans, 6.8 * s_, false});
            y += t_.paragraph(x, y + 8 * s_, TableColumnWidth, 8 * s_, "Allowed for every row: " + rule);
        }
        std::array<std::string, TableColumns.size()> captions;
        for (size_t c = 0; c < TableColumns.size(); ++c) captions[c] = TableColumns[c].caption;
        y = cells(y, x, captions, true, false);
        t_.line(x, y + 1, x + TableColumnWidth, y + 1, 0.4);
        for (const CertificateRow& row : table.rows) {
            // Left blank where the line above the table already gives the rule. A failing row
            // keeps its own value even when it equals the rule, so the reader sees what it missed.
            const std::string allowed = !rule.empty() && !row.failing && row.allowed == rule ? "" : row.allowed;
            // A failing row is set bold and shaded, and its result gives way to the word with the
            // star that the heading of the tables explains.
            y = cells(y, x, {row.label, row.unit, row.test, row.master, allowed, row.failing ? "FAIL *" : row.result},
                      row.failing, row.failing);
        }
        return y + 7 * s_;
    }

    double tables(double y) {
        t_.font({Sans, 10 * s_, true});
        inkBlack(t_);
        t_.at(Margin, y + 10 * s_, "Key figures against the limits");
        t_.font({Sans, 6.8 * s_, false});
        inkMuted(t_);
        y += 12 * s_;
        y += t_.paragraph(Margin, y + 8 * s_, ContentWidth, 8 * s_,
                          "Results as judged when the test was stored; rows marked * failed. Values as the chart "
                          "screens show them; the allowed value is that of the master for relative limits.");
        y += 3;
        const std::vector<CertificateTable> all = certificateTables(test_, limits_.limits);
        // The frequency response, third harmonic and maximum output left, the rest right.
        const size_t leftCount = std::min<size_t>(3, all.size());
        // Each column keeps its own y, so a long table on one side does not push down the other;
        // the signatures start below the longer column.
        double left = y, right = y;
        for (size_t i = 0; i < all.size(); ++i) {
            if (i < leftCount) left = table(left, Margin, all[i]);
            else right = table(right, Margin + TableColumnWidth + ColumnGap, all[i]);
        }
        return std::max(left, right);
    }

    double signatures(double y) {
        y += 8;
        const double half = ContentWidth / 2;
        t_.font({Sans, 8.5, false});
        inkBlack(t_);
        const std::string operatorName = test_.identification().text.operatorName;
        // Two equal halves, the first for the operator and the second for the approver, each line
        // ending 20 short of its half to leave a gap.
        for (int k = 0; k < 2; ++k) {
            const double x = Margin + k * half;
            t_.line(x, y + 22, x + half - 20, y + 22, 0.5);
            t_.paragraph(x, y + 32, half - 20, 10,
                         k == 0 ? "Tested by (operator " + operatorName + "), date" : "Approved by, date");
        }
        return y + 36;
    }

    PdfText& t_;
    const StoredTest& test_;
    const JudgedLimits& limits_;
    // Multiplies the fonts and line heights of facts, identification, verdict and tables. The
    // title, notices and signature lines keep their size at every scale.
    double s_;
};

} // namespace

// Tries the scales from largest to smallest and takes the first whose layout ends above the bottom
// margin; when none does, the smallest is used. The trial passes go through a PdfText made for
// measuring, and the last pass alone draws.
void drawCertificatePage(cairo_t* cr, const StoredTest& test, const JudgedLimits& limits) {
    double scale = Scales.back();
    for (double candidate : Scales) {
        PdfText measuring(cr, false);
        if (Certificate(measuring, test, limits, candidate).layOut() <= PortraitHeight - Margin) {
            scale = candidate;
            break;
        }
    }
    PdfText drawing(cr, true);
    Certificate(drawing, test, limits, scale).layOut();
}

} // namespace qvn
