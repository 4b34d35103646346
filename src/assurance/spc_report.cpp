/*
 * Builds, judges and prints a control chart series per product type for one key figure. The scan
 * only collects points and keeps the latest band; judging waits until it has ended, because the
 * mean, the sigma and the rules depend on the whole series. The renderers then show absent values
 * as null in JSON and as "-" in text. The command looks at the archive's error before it prints,
 * since spcSeries returns what it gathered even when the scan failed.
 */
#include "assurance/spc_report.h"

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

// The pointer leads into `test` and is valid only as long as that test, so it must not be kept
// past the scan's callback.
const KeyFigure* figureOf(const StoredTest& test, const std::string& name) {
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& figure : group.figures)
            if (figure.name == name) return &figure;
    return nullptr;
}

// Four significant digits, so 1234.56 prints as "1235"; "-" stands for no value.
std::string number(std::optional<double> value) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", *value);
    return text;
}

nlohmann::json orNull(std::optional<double> value) { return value ? nlohmann::json(*value) : nlohmann::json(); }

// Fills in what depends on all points. `values` mirrors the points by index, which is what lets
// the rules be handed back by position.
void judgeSeries(SpcSeries& series) {
    std::vector<double> values;
    for (const SpcPoint& p : series.points) values.push_back(p.value);
    series.limits = individualsLimits(values);
    // Works out its limits from the same values, so the capability's mean and within sigma agree
    // with the chart's, and both are absent together when there are too few points.
    series.capability = processCapability(values, series.band);
    if (!series.limits) return;
    // The rules need a centre and a sigma, hence the return above; the points of such a short
    // series keep their empty rule lists.
    const auto rules = rulesByPoint(values, series.limits->mean, series.limits->sigma);
    for (size_t p = 0; p < rules.size(); ++p) series.points[p].rules = rules[p];
}

} // namespace

// An exact comparison, case included, against the names keyFigureNames() returns.
bool namesAKeyFigure(const std::string& figure) {
    const std::vector<std::string> names = keyFigureNames();
    return std::find(names.begin(), names.end(), figure) != names.end();
}

std::vector<SpcSeries> spcSeries(IsamBackend& archive, const StoredTestFilter& filter, const std::string& figure,
                                 const std::filesystem::path& dir, int& error) {
    const LimitsReading limits = readLimitsFile((dir / LimitsFileName).string());
    std::map<std::string, SpcSeries> byProduct;
    RecordScan scan = filter.scan();
    scan.onlyFiles = summaryFiles();
    error = StoredTestReader(archive).forEach(scan, [&](const StoredTest& test) {
        if (!filter.matches(test)) return true;
        const KeyFigure* f = figureOf(test, figure);
        const std::optional<double> value = f ? readingOf(f->test) : std::nullopt;
        // Returns before the map is touched, so a product type without a reading of the figure
        // gets no series at all.
        if (!value) return true;
        const std::string& product = test.identification().text.productType;
        // Creates the series at the product's first reading and finds it again later. The two
        // names are simply assigned anew each time.
        SpcSeries& series = byProduct[product];
        series.product = product;
        series.figure = figure;
        series.points.push_back({test.recordNumber, test.storedAt, *value, {}});
        // The band of the newest test's master: the scan runs oldest first.
        if (limits.book)
            series.band = figureBand(limitsFor(*limits.book, test.value.masterSet, product), figure,
                                     readingOf(f->master));
        return true;
    });
    std::vector<SpcSeries> all;
    // The map gives the product types in sorted order. A series is judged before it is moved out,
    // as the moved-from one has nothing left to rely on.
    for (auto& [product, series] : byProduct) {
        judgeSeries(series);
        all.push_back(std::move(series));
    }
    return all;
}

// Writes every point with its list of rules, empty where none applies, while spcText prints only
// the points that broke one.
nlohmann::json spcJson(const std::vector<SpcSeries>& all) {
    nlohmann::json out = nlohmann::json::array();
    for (const SpcSeries& s : all) {
        nlohmann::json points = nlohmann::json::array();
        for (const SpcPoint& p : s.points) {
            nlohmann::json rules = nlohmann::json::array();
            for (WesternElectricRule r : p.rules) rules.push_back({{"rule", ruleNumber(r)}, {"text", ruleText(r)}});
            points.push_back({{"record", p.record}, {"stored_at", p.storedAt}, {"value", p.value}, {"rules", rules}});
        }
        // Points into `s` instead of copying; null when the series has no capability, which turns
        // the fields below into null.
        const Capability* c = s.capability ? &*s.capability : nullptr;
        out.push_back({{"product_type", s.product},
                       {"figure", s.figure},
                       {"tests", s.points.size()},
                       {"lsl", orNull(s.band.lower)},
                       {"usl", orNull(s.band.upper)},
                       {"centre", s.limits ? nlohmann::json(s.limits->mean) : nlohmann::json()},
                       {"sigma_within", s.limits ? nlohmann::json(s.limits->sigma) : nlohmann::json()},
                       {"sigma_overall", c ? nlohmann::json(c->sigmaOverall) : nlohmann::json()},
                       {"cp", orNull(c ? c->cp : std::nullopt)},
                       {"cpk", orNull(c ? c->cpk : std::nullopt)},
                       {"pp", orNull(c ? c->pp : std::nullopt)},
                       {"ppk", orNull(c ? c->ppk : std::nullopt)},
                       {"points", points}});
    }
    return out;
}

std::string spcText(const std::vector<SpcSeries>& all) {
    std::string text;
    for (const SpcSeries& s : all) {
        const Capability* c = s.capability ? &*s.capability : nullptr;
        text += "figure " + s.figure + ", product type \"" + s.product + "\": " + std::to_string(s.points.size()) +
                " tests\n";
        text += "  centre " + number(s.limits ? std::optional(s.limits->mean) : std::nullopt) + ", sigma " +
                number(s.limits ? std::optional(s.limits->sigma) : std::nullopt) + ", LSL " + number(s.band.lower) +
                ", USL " + number(s.band.upper) + "\n";
        // The count of tests stands beside the indices as a caution: 29 tests are marked weak, 30
        // are not.
        text += "  Cp " + number(c ? c->cp : std::nullopt) + ", Cpk " + number(c ? c->cpk : std::nullopt) + ", Pp " +
                number(c ? c->pp : std::nullopt) + ", Ppk " + number(c ? c->ppk : std::nullopt) + " (on " +
                std::to_string(s.points.size()) + " tests" + (s.points.size() < 30 ? ", fewer than 30: weak" : "") +
                ")\n";
        for (const SpcPoint& p : s.points) {
            if (p.rules.empty()) continue;
            text += "  record " + std::to_string(p.record) + " " + p.storedAt + " " + number(p.value) + ":";
            for (WesternElectricRule r : p.rules) text += " " + std::string(ruleText(r)) + ";";
            // Replaces the semicolon left by the last rule with the line end, so two rules read
            // "first; second". This relies on the check above that the point has at least one
            // rule.
            text.back() = '\n';
        }
    }
    // No text means no series, since each series writes at least its heading lines.
    return text.empty() ? "no stored test has that figure\n" : text;
}

ExitCode runSpcCommand(const SpcOptions& options, IsamBackend& archive, const std::filesystem::path& dir) {
    int error = 0;
    const std::vector<SpcSeries> series = spcSeries(archive, options.filter, options.figure, dir, error);
    if (error) {
        std::cerr << "qvn-station spc: " << storedTestReadFailure(error, archive) << "\n";
        return ExitCode::ArchiveNotRead;
    }
    std::cout << (options.json ? spcJson(series).dump(2) + "\n" : spcText(series));
    return ExitCode::Completed;
}

} // namespace qvn
