/*
 * Turns stored tests, list rows, trends and errors into the JSON values of the API, and builds the
 * URL paths of a test's page and files. The full form of a test starts from its short form and
 * then overwrites or extends it, so a change to the short form shows in both. The paths of charts,
 * exports and report are built on the page path and move with it. A bench, master or limit that is
 * absent is written as null, so a client finds the key either way.
 */
#include "web/test_json.h"

#include "export/export_row.h"
#include "verdict/verdict_record.h"
#include "web/identification_fields.h"
#include "web/stored_test_charts.h"
#include "web/test_summary_queries.h"
#include "web/trends_page.h"

namespace qvn {

namespace {

nlohmann::json identificationJson(const HeaderFile& header) {
    // Made an object explicitly: a default json value is null, and a header without fields would
    // then not give {}.
    nlohmann::json fields = nlohmann::json::object();
    for (const IdentificationField& field : identificationFields(header)) fields[field.key] = field.value;
    return fields;
}

nlohmann::json verdictJson(const TestVerdict& verdict) {
    // An explicit array, so a verdict without measurements gives [] and not null.
    nlohmann::json measurements = nlohmann::json::array();
    for (const MeasurementVerdict& m : verdict.measurements)
        measurements.push_back({{"measurement", measurementKey(m.measurement)}, {"verdict", verdictWord(m.verdict)}});
    return {{"verdict", verdictWord(verdict.verdict)},
            {"failing_rows", failingRowTexts(verdict)},
            {"measurements", measurements},
            {"judged_against", verdict.judgedAgainst},
            {"marks", verdict.marks}};
}

// The bench that measured the test; null for a test stored before benches were kept.
nlohmann::json benchJson(const std::optional<TestBench>& bench) {
    if (!bench) return nullptr;
    const std::string mark = simulatedMark(*bench);
    // "mark" is null, not an empty string, when the bench has no simulated mark.
    return {{"bus", benchText(*bench)},
            {"simulated", simulatedBench(*bench)},
            {"mark", mark.empty() ? nlohmann::json(nullptr) : nlohmann::json(mark)},
            {"address", bench->address},
            {"adapter", bench->adapter},
            {"program_version", bench->program}};
}

} // namespace

std::string testPagePath(int64_t record) { return "/tests/" + std::to_string(record); }
// Screens count from 1: record 12, screen 1 gives "/tests/12/charts/1.png".
std::string chartImagePath(int64_t record, size_t screen) {
    return testPagePath(record) + "/charts/" + std::to_string(screen) + ".png";
}
std::string chartDrawingPath(int64_t record, size_t screen) {
    return testPagePath(record) + "/charts/" + std::to_string(screen) + ".svg";
}
std::string exportPath(int64_t record, const char* extension) {
    return testPagePath(record) + "/export." + extension;
}
std::string reportPath(int64_t record) { return testPagePath(record) + "/report.pdf"; }

nlohmann::json testSummaryJson(const StoredTest& test) {
    // Without a bench, "bus" and "simulated" are null, which keeps "not recorded" apart from a
    // "simulated" of false.
    const std::optional<TestBench>& bench = test.value.bench;
    return {{"record", test.recordNumber},
            {"stored_at", test.storedAt},
            {"station", test.station},
            {"identification", identificationJson(test.identification().text)},
            {"verdict", verdictWord(test.verdict().verdict)},
            {"bus", bench ? nlohmann::json(benchText(*bench)) : nlohmann::json(nullptr)},
            {"simulated", bench ? nlohmann::json(simulatedBench(*bench)) : nlohmann::json(nullptr)},
            {"links", {{"page", testPagePath(test.recordNumber)},
                       {"api", "/api" + testPagePath(test.recordNumber)}}}};
}

// Built from a summary, which has no measurement data. "why" holds the first failing row only and
// is an empty string when no row failed.
nlohmann::json listedTestJson(const TestSummary& test) {
    return {{"record", test.record},
            {"stored_at", test.storedAt},
            {"station", test.station},
            {"identification", identificationJson(test.identification)},
            {"verdict", verdictWord(test.verdict)},
            {"why", whyText(test)},
            {"links", {{"page", testPagePath(test.record)}, {"api", "/api" + testPagePath(test.record)}}}};
}

nlohmann::json testJson(const StoredTest& test) {
    nlohmann::json figures = nlohmann::json::array();
    for (const KeyFigureGroup& group : test.figures) {
        nlohmann::json rows = nlohmann::json::array();
        for (const KeyFigure& f : group.figures)
            rows.push_back({{"name", f.name}, {"label", f.label}, {"test", f.test}, {"master", f.master}});
        figures.push_back({{"measurement", group.measurement}, {"figures", rows}});
    }
    nlohmann::json charts = nlohmann::json::array();
    // Runs from 1 up to and including ChartScreenCount, matching the numbering of chartImagePath.
    for (size_t screen = 1; screen <= ChartScreenCount; ++screen)
        charts.push_back(chartImagePath(test.recordNumber, screen));
    // The short form comes first because the assignments below replace or add to its keys; done
    // the other way round, it would wipe them out.
    nlohmann::json json = testSummaryJson(test);
    json["identification_in_full"] = test.identificationInFull;
    json["master_identification"] =
        test.masterIdentification() ? identificationJson(test.masterIdentification()->text) : nlohmann::json(nullptr);
    // Replaces the single verdict word of the short form with an object, so "verdict" has a
    // different type in the list and in the full test.
    json["verdict"] = verdictJson(test.verdict());
    json["bench"] = benchJson(test.value.bench);
    json["figures"] = figures;
    // Added to the "links" object of the short form, whose "page" and "api" entries stay.
    json["links"]["charts"] = charts;
    json["links"]["csv"] = exportPath(test.recordNumber, "csv");
    json["links"]["json"] = exportPath(test.recordNumber, "json");
    json["links"]["report"] = reportPath(test.recordNumber);
    return json;
}

nlohmann::json trendJson(const TrendQuery& query, const std::vector<TrendPoint>& points,
                         const std::optional<ControlLimits>& limits, const std::vector<ToleranceLimits>& spec) {
    const auto number = [](const std::optional<double>& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); };
    nlohmann::json series = nlohmann::json::array();
    // Indexed by point below, so it has to hold one entry for each point, in the same order.
    const auto rules = pointRules(points, limits);
    for (size_t k = 0; k < points.size(); ++k) {
        const TrendPoint& p = points[k];
        // `spec` may be shorter than `points` or empty; a point beyond its end gets limits without
        // values, written as null. With 3 points and 1 entry, points 2 and 3 have null for both.
        const ToleranceLimits s = k < spec.size() ? spec[k] : ToleranceLimits{};
        nlohmann::json numbers = nlohmann::json::array();
        for (WesternElectricRule rule : rules[k]) numbers.push_back(ruleNumber(rule));
        // "outside" is false when there are no control limits, so a client has to look at "limits"
        // to tell "inside" from "not known".
        series.push_back({{"record", p.record},
                          {"stored_at", p.storedAt},
                          {"roll", p.roll},
                          {"product", p.product},
                          {"value", p.value},
                          {"outside", limits && limits->outside(p.value)},
                          {"rules", numbers},
                          {"spec_lower", number(s.lower)},
                          {"spec_upper", number(s.upper)}});
    }
    nlohmann::json json = {{"figure", query.figure},
                           {"title", figureTitle(query.figure)},
                           {"unit", figureUnit(query.figure)},
                           {"points", series}};
    // Null as a whole when there are no limits, not an object of nulls.
    json["limits"] = limits ? nlohmann::json{{"mean", limits->mean},
                                             {"sigma", limits->sigma},
                                             {"lower", limits->lower},
                                             {"upper", limits->upper}}
                            : nlohmann::json(nullptr);
    return json;
}

// Builds the body only; `status` is repeated in it, and the response's own status is set
// elsewhere.
nlohmann::json errorJson(int status, const std::string& message) {
    return {{"status", status}, {"error", message}};
}

} // namespace qvn
