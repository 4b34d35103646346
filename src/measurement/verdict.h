#pragma once
// What the station concludes about a roll against its master: per measurement
// PASS, FAIL (with every row that failed) or NO DATA, and the test's verdict
// over all six. NOT JUDGED when there were no usable limits to judge by.
#include "core/test_kind.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

enum class Verdict { Pass, Fail, NoData, NotJudged };

inline constexpr size_t MeasurementCount = 6;
inline constexpr std::array<TestKind, MeasurementCount> JudgedMeasurements{
    TestKind::FrequencyResponse, TestKind::ThirdHarmonic, TestKind::MaximumOutput,
    TestKind::SpectralNoise,     TestKind::FlutterWow,    TestKind::Dropout};

// A row of a measurement outside its limit, as the operator reads it.
struct FailingRow {
    TestKind measurement = TestKind::FrequencyResponse;
    size_t row = 0;      // the row of the screen's table or block it is marked in
    std::string label;   // "16.5kHz"
    std::string value;   // the test's reading, "-2.7"
    std::string unit;    // "dB"
    std::string master;  // the master's reading, "-1.4"
    std::string allowed; // "±1.0", "at most 2.06", "at least 7.1"
    bool operator==(const FailingRow&) const = default;
};

struct MeasurementVerdict {
    TestKind measurement = TestKind::FrequencyResponse;
    Verdict verdict = Verdict::NotJudged;
    std::vector<FailingRow> failingRows; // only with Fail
    bool operator==(const MeasurementVerdict&) const = default;
};

struct TestVerdict {
    Verdict verdict = Verdict::NotJudged;
    std::array<MeasurementVerdict, MeasurementCount> measurements{}; // in JudgedMeasurements order
    std::string limitsHash; // of the limits file judged by; empty when not judged
    // What the test was judged against when it was not its master: "reference REF-1 (record 12)".
    std::string judgedAgainst;
    // What the station knew against its own measurement when it stored the test:
    // "station not verified", "test set calibration overdue".
    std::vector<std::string> marks;
    bool operator==(const TestVerdict&) const = default;

    const MeasurementVerdict& of(TestKind kind) const { return measurements[static_cast<size_t>(kind)]; }
};

// "PASS", "FAIL", "NO DATA", "NOT JUDGED".
std::string_view verdictWord(Verdict verdict);

// FAIL when any measurement fails, else NO DATA when any has none, else PASS;
// NOT JUDGED when any was not judged and none failed or lacked data.
Verdict combinedVerdict(const std::array<MeasurementVerdict, MeasurementCount>& measurements);

// A test nobody judged: every measurement NOT JUDGED.
TestVerdict notJudged();

} // namespace qvn
