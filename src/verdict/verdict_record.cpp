/*
 * Turns a verdict into JSON text and back, using the same verdict words and measurement keys in
 * both directions. Reading starts from a not-judged verdict and fills in what the record holds, so
 * measurements absent from the record keep their initial state.
 */
#include "verdict/verdict_record.h"

#include <nlohmann/json.hpp>

#include <array>

namespace qvn {

namespace {

using nlohmann::json;

constexpr std::array<Verdict, 4> Verdicts{Verdict::Pass, Verdict::Fail, Verdict::NoData, Verdict::NotJudged};

// Searches by the word that verdictWord writes, so the two directions cannot drift apart. A
// verdict left out of Verdicts would be written but read back as NotJudged, as is an unknown word.
Verdict verdictNamed(const std::string& word) {
    for (Verdict v : Verdicts)
        if (verdictWord(v) == word) return v;
    return Verdict::NotJudged;
}

// The measurement is not in the row: it stands once in the enclosing entry, and rowOf gets it back
// from there.
json rowJson(const FailingRow& row) {
    return {{"row", row.row},   {"label", row.label},   {"value", row.value},
            {"unit", row.unit}, {"master", row.master}, {"allowed", row.allowed}};
}

// at() and get() throw on a missing field or a wrong type; parseVerdictRecord catches that.
FailingRow rowOf(TestKind measurement, const json& j) {
    return {measurement,
            j.at("row").get<size_t>(),
            j.at("label").get<std::string>(),
            j.at("value").get<std::string>(),
            j.at("unit").get<std::string>(),
            j.at("master").get<std::string>(),
            j.at("allowed").get<std::string>()};
}

} // namespace

// These keys are stored in records and compared on reading, so changing one makes the entries
// already stored under it go unmatched.
std::string_view measurementKey(TestKind measurement) {
    switch (measurement) {
    case TestKind::FrequencyResponse: return "frequency_response";
    case TestKind::ThirdHarmonic: return "third_harmonic";
    case TestKind::MaximumOutput: return "maximum_output";
    case TestKind::SpectralNoise: return "spectral_noise";
    case TestKind::FlutterWow: return "flutter_wow";
    case TestKind::Dropout: break;
    }
    return "dropouts";
}

std::string verdictRecordText(const TestVerdict& verdict) {
    json measurements = json::array();
    for (const MeasurementVerdict& m : verdict.measurements) {
        json rows = json::array();
        for (const FailingRow& row : m.failingRows) rows.push_back(rowJson(row));
        measurements.push_back({{"measurement", measurementKey(m.measurement)},
                                {"verdict", verdictWord(m.verdict)},
                                {"failing_rows", rows}});
    }
    json record{{"version", VerdictRecordVersion},
                {"verdict", verdictWord(verdict.verdict)},
                {"limits_hash", verdict.limitsHash},
                {"measurements", measurements}};
    // Only where there is something to say, so a verdict judged against its master reads as before.
    if (!verdict.judgedAgainst.empty()) record["judged_against"] = verdict.judgedAgainst;
    if (!verdict.marks.empty()) record["marks"] = verdict.marks;
    // dump() throws if a string in the record is not valid UTF-8.
    return record.dump();
}

TestVerdict parseVerdictRecord(std::string_view text) {
    const json j = json::parse(text, nullptr, false);
    // The order of the tests matters: value() throws on anything but an object, so is_object()
    // must come before it.
    if (j.is_discarded() || !j.is_object() || j.value("version", 0) != VerdictRecordVersion) return notJudged();
    try {
        TestVerdict verdict = notJudged();
        verdict.verdict = verdictNamed(j.at("verdict").get<std::string>());
        verdict.limitsHash = j.value("limits_hash", std::string());
        verdict.judgedAgainst = j.value("judged_against", std::string());
        if (j.contains("marks")) verdict.marks = j.at("marks").get<std::vector<std::string>>();
        for (const json& m : j.at("measurements")) {
            const std::string key = m.at("measurement").get<std::string>();
            // An entry whose key matches no known measurement is dropped without failing the
            // record.
            for (MeasurementVerdict& known : verdict.measurements) {
                if (measurementKey(known.measurement) != key) continue;
                known.verdict = verdictNamed(m.at("verdict").get<std::string>());
                for (const json& row : m.at("failing_rows")) known.failingRows.push_back(rowOf(known.measurement, row));
            }
        }
        return verdict;
    } catch (const json::exception&) {
        // A fresh verdict is returned, so nothing half filled before the exception gets out.
        return notJudged();
    }
}

} // namespace qvn
