/*
 * Turns stored tests into a gage study for each key figure and prints it as JSON or as a table.
 * One scan sorts the readings into cells by figure, roll and appraiser, with positions handed out
 * in order of first appearance. After the scan each figure's cells go to gageRandR, and a figure
 * it returns nothing for is left out. The command checks the archive's error before it renders,
 * since a failed scan still returns a study built from what was read.
 */
#include "assurance/grr_report.h"

#include "assurance/figure_band.h"
#include "measurement/key_figures.h"
#include "export/stored_test_reader.h"
#include "measurement/value_reading.h"
#include "verdict/limits_file.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

namespace qvn {

namespace {

// The identity of a part in the study: tests that agree in all three fields count as repeats of
// one roll, such as "B7/C2/0041".
std::string rollOf(const HeaderFile& id) { return id.oxideBatch + "/" + id.coater + "/" + id.rollNumber; }

// Position of `name`, appended when new. The scan only ever appends, so a position once given
// stays valid as an index into the vectors that run parallel to `names`.
size_t indexOf(std::vector<std::string>& names, const std::string& name) {
    const auto at = std::find(names.begin(), names.end(), name);
    if (at != names.end()) return static_cast<size_t>(at - names.begin());
    names.push_back(name);
    return names.size() - 1;
}

// State of the scan. `figures`, `labels`, `values` and `tolerances` share one index and must grow
// together. The inner dimensions of `values` follow `rolls` and `appraisers`, but may be shorter
// than these and may hold empty cells.
struct Collected {
    std::vector<std::string> rolls, appraisers;
    std::vector<std::string> figures, labels;
    // values[figure][roll][appraiser]
    std::vector<std::vector<std::vector<std::vector<double>>>> values;
    std::vector<std::optional<double>> tolerances; // by figure, of the newest test
    std::map<std::string, size_t> testsOfRoll;
};

// Four significant digits unless a format is given: 0.0123456 becomes "0.01235".
std::string number(double value, const char* format = "%.4g") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

GrrStudy grrStudy(IsamBackend& archive, const StoredTestFilter& filter, const std::string& figure,
                  const std::filesystem::path& dir, int& error) {
    const LimitsReading limits = readLimitsFile((dir / LimitsFileName).string());
    Collected c;
    RecordScan scan = filter.scan();
    scan.onlyFiles = summaryFiles();
    error = StoredTestReader(archive).forEach(scan, [&](const StoredTest& test) {
        if (!filter.matches(test)) return true;
        const HeaderFile& id = test.identification().text;
        const size_t roll = indexOf(c.rolls, rollOf(id));
        const size_t appraiser = indexOf(c.appraisers, id.operatorName + " at " + test.station);
        // Counts tests, not readings: a roll tested twice is listed in the study even when neither
        // test has a reading of the wanted figure.
        ++c.testsOfRoll[c.rolls[roll]];
        for (const KeyFigureGroup& group : test.figures)
            for (const KeyFigure& f : group.figures) {
                if (!figure.empty() && f.name != figure) continue;
                const std::optional<double> value = readingOf(f.test);
                // Skipped before the figure gets an index, so a figure without a reading in any
                // selected test takes no place in the vectors.
                if (!value) continue;
                const size_t at = indexOf(c.figures, std::string(f.name));
                // True just after indexOf appended a name: with two figures known, the third gets
                // index 2, which equals the size of `values`, and the parallel vectors catch up
                // here.
                if (at == c.values.size()) {
                    c.labels.emplace_back(f.label);
                    c.values.emplace_back();
                    c.tolerances.emplace_back();
                }
                // Taken after the growth above, which may move the elements. The rows grow only as
                // far as needed: a first reading of roll 2 by appraiser 1 makes three rolls, the
                // first two empty, and two cells in the third.
                auto& byRoll = c.values[at];
                if (byRoll.size() <= roll) byRoll.resize(roll + 1);
                if (byRoll[roll].size() <= appraiser) byRoll[roll].resize(appraiser + 1);
                byRoll[roll][appraiser].push_back(*value);
                if (limits.book) {
                    const ToleranceBand band = figureBand(
                        limitsFor(*limits.book, test.value.masterSet, id.productType), f.name, readingOf(f.master));
                    // Overwritten at each reading, so the last test scanned decides. A band with
                    // only one limit has no width and clears a tolerance set by an earlier test.
                    c.tolerances[at] = band.lower && band.upper ? std::optional(*band.upper - *band.lower)
                                                                : std::nullopt;
                }
            }
        return true;
    });
    GrrStudy study;
    // The map iterates by key, so the rolls come out sorted by name and not in the order tested.
    for (const auto& [roll, tests] : c.testsOfRoll)
        if (tests > 1) study.rolls.push_back(roll);
    study.appraisers = c.appraisers;
    for (size_t f = 0; f < c.figures.size(); ++f) {
        GageStudy g{c.rolls, c.appraisers, c.values[f]};
        // A row ends at the highest appraiser position that had a reading there. With three
        // appraisers, a roll that only the first one measured has one cell and gets two empty ones
        // here.
        for (auto& byAppraiser : g.trials) byAppraiser.resize(c.appraisers.size());
        if (const auto grr = gageRandR(g, c.tolerances[f])) study.figures.push_back({c.figures[f], c.labels[f], *grr});
    }
    return study;
}

// Figures that depend on a tolerance are written as null when there is none, so the rows keep the
// same keys.
nlohmann::json grrJson(const GrrStudy& study) {
    nlohmann::json figures = nlohmann::json::array();
    for (const FigureGrr& f : study.figures) {
        const GageRandR& g = f.grr;
        nlohmann::json row{{"figure", f.figure},
                           {"label", f.label},
                           {"parts", g.parts},
                           {"appraisers", g.appraisers},
                           {"trials", g.trials},
                           {"average_range", g.averageRange},
                           {"appraiser_range", g.appraiserRange},
                           {"repeatability_ev", g.repeatability},
                           {"reproducibility_av", g.reproducibility},
                           {"grr", g.grr},
                           {"tolerance", g.tolerance ? nlohmann::json(*g.tolerance) : nlohmann::json()},
                           {"percent_grr_of_tolerance",
                            g.percentTolerance ? nlohmann::json(*g.percentTolerance) : nlohmann::json()},
                           {"reading", g.percentTolerance ? nlohmann::json(grrReading(*g.percentTolerance))
                                                          : nlohmann::json()}};
        figures.push_back(row);
    }
    return {{"method", "AIAG MSA average and range, 6 standard deviations"},
            {"rolls", study.rolls},
            {"appraisers", study.appraisers},
            {"figures", figures}};
}

std::string grrText(const GrrStudy& study) {
    std::string text = "Gage R&R, average and range method (AIAG MSA), %GRR = 100 * 6 * GRR / tolerance\n";
    text += std::to_string(study.rolls.size()) + " rolls tested more than once, " +
            std::to_string(study.appraisers.size()) + " appraisers (operator at station)\n";
    if (study.figures.empty()) return text + "no figure has a balanced study: each roll by each appraiser at least twice\n";
    text += "figure                  n  k  r  EV        AV        GRR       tolerance  %GRR     reading\n";
    for (const FigureGrr& f : study.figures) {
        const GageRandR& g = f.grr;
        char line[256];
        // The widths match the heading above, so change both together. The strings behind the
        // c_str() calls live until this full expression ends, long enough for snprintf to read
        // them. The reading is a string_view and is copied into a std::string to get a terminator.
        std::snprintf(line, sizeof line, "%-22s %2zu %2zu %2zu  %-9s %-9s %-9s %-10s %-8s %s\n", f.figure.c_str(),
                      g.parts, g.appraisers, g.trials, number(g.repeatability).c_str(),
                      number(g.reproducibility).c_str(), number(g.grr).c_str(),
                      g.tolerance ? number(*g.tolerance).c_str() : "-",
                      g.percentTolerance ? (number(*g.percentTolerance, "%.1f") + "%").c_str() : "-",
                      g.percentTolerance ? std::string(grrReading(*g.percentTolerance)).c_str() : "-");
        text += line;
    }
    return text;
}

ExitCode runGrrCommand(const GrrOptions& options, IsamBackend& archive, const std::filesystem::path& dir) {
    int error = 0;
    const GrrStudy study = grrStudy(archive, options.filter, options.figure, dir, error);
    if (error) {
        std::cerr << "qvn-station grr: " << storedTestReadFailure(error, archive) << "\n";
        return ExitCode::ArchiveNotRead;
    }
    std::cout << (options.json ? grrJson(study).dump(2) + "\n" : grrText(study));
    return ExitCode::Completed;
}

} // namespace qvn
