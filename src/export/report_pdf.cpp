#include "export/report_pdf.h"

#include "charts/sequence_screens.h"
#include "charts/draw_comparison_chart.h"
#include "export/chart_page.h"
#include "export/charted_test.h"
#include "export/export_row.h"
#include "export/iso_time.h"
#include "platform/files/output_file.h"
#include "platform/font/cp437.h"
#include "storage/archive_record.h"
#include "verdict/verdict_text.h"

#include <cairo-pdf.h>
#include <cairo.h>

namespace qvn {

namespace {

// A4 in points: page 1 upright, the chart pages across.
constexpr double PageWidth = 595.28, PageHeight = 841.89;
constexpr double Margin = 40;
constexpr double ScreenWidth = 640, ScreenHeight = 480;
constexpr const char* Face = "DejaVu Sans";
constexpr const char* FiguresFace = "DejaVu Sans Mono";

constexpr const char* FieldNames[] = {"Date",      "Time",      "Oxide batch", "Product type", "Bias",
                                      "Record level", "Thickness", "Viscosity", "Coater",      "Size of roll",
                                      "Roll number", "Operator"};

std::vector<std::string> headerLines(const Identification& id) {
    const auto lines = id.text.lines();
    return {lines.begin(), lines.end()};
}

class Page1 {
public:
    explicit Page1(cairo_t* cr) : cr_(cr) {}

    void font(const char* face, double size, bool bold = false) {
        cairo_select_font_face(cr_, face, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
    }
    void at(double x, double y, const std::string& text) {
        cairo_move_to(cr_, x, y);
        cairo_show_text(cr_, text.c_str());
    }
    void ink(double r, double g, double b) { cairo_set_source_rgb(cr_, r, g, b); }

    void draw(const StoredTest& test) {
        double y = Margin + 10;
        ink(0, 0, 0);
        font(Face, 16, true);
        at(Margin, y, "QVN, INC. - Quality Control Test Report");
        y += 20;
        font(Face, 9);
        const auto time = storedTime(test.storedAt);
        at(Margin, y, "Record " + std::to_string(test.recordNumber) + ", stored " + (time ? localIsoText(*time) : test.storedAt) +
                          " by station " + cp437TextToUtf8(test.station));
        y += 24;

        font(Face, 11, true);
        at(Margin, y, "Identification");
        at(Margin + 230, y, "Roll under test");
        at(Margin + 380, y, "Master");
        y += 15;
        font(Face, 9);
        const auto roll = headerLines(test.identification());
        const Identification* masterId = test.masterIdentification();
        const auto master = masterId ? headerLines(*masterId) : std::vector<std::string>{};
        for (size_t i = 0; i < std::size(FieldNames); ++i) {
            ink(0.3, 0.3, 0.3);
            at(Margin, y, FieldNames[i]);
            ink(0.6, 0, 0);
            at(Margin + 230, y, roll[i]);
            ink(0, 0.4, 0);
            if (i < master.size()) at(Margin + 380, y, master[i]);
            y += 12;
        }
        ink(0.3, 0.3, 0.3);
        if (!masterId) at(Margin + 380, y, "(not stored with the test)");
        if (!test.identificationInFull) at(Margin + 230, y, "(record fields only)");
        y += 20;

        ink(0, 0, 0);
        font(Face, 13, true);
        const auto verdict = verdictLines(test.verdict());
        at(Margin, y, verdict.empty() ? std::string("Verdict: ") + std::string(verdictWord(test.verdict().verdict)) : verdict[0]);
        y += 15;
        font(Face, 8.5);
        for (size_t i = 1; i < verdict.size() && i < 12; ++i, y += 11) at(Margin + 12, y, verdict[i]);
        if (!test.verdict().limitsHash.empty()) {
            ink(0.3, 0.3, 0.3);
            at(Margin, y, "limits " + test.verdict().limitsHash);
            y += 11;
        }
        if (!test.verdict().judgedAgainst.empty()) {
            ink(0.3, 0.3, 0.3);
            at(Margin, y, "judged against " + test.verdict().judgedAgainst);
            y += 11;
        }
        font(Face, 10, true);
        ink(0.75, 0, 0);
        for (const std::string& mark : test.verdict().marks) {
            at(Margin, y, "Marked: " + mark);
            y += 13;
        }
        y += 12;
        figures(test, y);
    }

private:
    // Three columns: the tables that fit beside each other.
    void figures(const StoredTest& test, double top) {
        ink(0, 0, 0);
        font(Face, 11, true);
        at(Margin, top, "Key figures (test / master)");
        top += 16;
        const double columnWidth = (PageWidth - 2 * Margin) / 3;
        const int columnOf[] = {0, 1, 0, 0, 2, 0}; // fr, thd, compression, noise, flutter, dropouts
        double y[3] = {top, top, top};
        for (size_t g = 0; g < test.figures.size(); ++g) {
            const KeyFigureGroup& group = test.figures[g];
            const int c = g < std::size(columnOf) ? columnOf[g] : 0;
            const double x = Margin + c * columnWidth;
            ink(0, 0, 0);
            font(Face, 8, true);
            at(x, y[c], std::string(group.measurement));
            y[c] += 10;
            font(FiguresFace, 6.6);
            for (const KeyFigure& f : group.figures) {
                std::string label(f.label);
                if (label.size() > 22) label.resize(22);
                ink(0.3, 0.3, 0.3);
                at(x, y[c], label);
                ink(0.6, 0, 0);
                at(x + columnWidth * 0.56, y[c], f.test);
                ink(0, 0.4, 0);
                at(x + columnWidth * 0.78, y[c], f.master);
                y[c] += 8.2;
            }
            y[c] += 6;
        }
    }

    cairo_t* cr_;
};

cairo_status_t appendTo(void* pdf, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(pdf)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void drawCharts(cairo_surface_t* surface, cairo_t* cr, const StoredTest& test, const std::filesystem::path& stationDir) {
    const RollTest charted = chartedTest(test, stationDir);
    Display display;
    ChartPointsByTitle points;
    const auto screens = chartSequenceScreens();
    const double scale = std::min((PageHeight - 2 * Margin) / ScreenWidth, (PageWidth - 2 * Margin) / ScreenHeight);
    for (size_t i = 0; i < screens.size(); ++i) {
        cairo_pdf_surface_set_size(surface, PageHeight, PageWidth);
        cairo_save(cr);
        cairo_translate(cr, (PageHeight - ScreenWidth * scale) / 2, (PageWidth - ScreenHeight * scale) / 2);
        cairo_scale(cr, scale, scale);
        ChartPageSink sink(cr);
        drawComparisonChart(display, points, screens[i], charted, &test.verdict().of(screens[i].measurement), &sink);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
}

} // namespace

std::string reportFileName(const StoredTest& test) {
    std::string roll;
    for (const std::string* field : {&test.identification().text.oxideBatch, &test.identification().text.coater,
                                     &test.identification().text.rollNumber})
        for (char c : *field)
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') roll += c;
    return "report-" + std::to_string(test.recordNumber) + (roll.empty() ? "" : "-" + roll) + ".pdf";
}

std::string writeReportPdf(const StoredTest& test, const std::filesystem::path& stationDir,
                           const std::filesystem::path& out) {
    // Drawn whole first, so a file named for it is opened only for a complete report.
    std::string pdf;
    std::string failure;
    {
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendTo, &pdf, PageWidth, PageHeight);
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                       ("Quality control test " + std::to_string(test.recordNumber)).c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "qvn-station");
        cairo_t* cr = cairo_create(surface);
        Page1(cr).draw(test);
        cairo_show_page(cr);
        drawCharts(surface, cr, test, stationDir);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
            failure = std::string("cannot draw the report: ") + cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
    }
    if (!failure.empty()) return failure;
    OutputFile file(out.string());
    if (!file.write(pdf) || !file.commit()) return file.problem();
    return "";
}

} // namespace qvn
