// Every measurement judged at the edge of its limits: a value exactly at its
// limit passes, one just inside passes, one just beyond fails, on each side a
// band has. Rows whose groups have limits of their own (flutter and wow, the
// frequency bands, the compression groups, a dropout row and the total, the
// noise block's two figures) are each judged by their own limit, not by a
// neighbour's.
#include "measurement/row_table.h"
#include "verdict/judge_test.h"

#include "verdict/verdict_files.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qvn {
namespace {

using Lines = std::vector<std::pair<size_t, std::string>>;

struct EdgeCase {
    const char* name;
    TestKind measurement;
    Limits limits;
    Lines lines; // the test's value lines that differ from the master's
    Verdict expected;
    std::vector<size_t> failingRows; // as the screen marks them
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

test::MeasurementValues withLines(TestKind measurement, const Lines& lines) {
    test::MeasurementValues values = test::masterValues();
    auto changed = test::masterValueLines(measurement);
    for (const auto& [row, line] : lines) changed[row] = line;
    values[static_cast<size_t>(measurement)] = test::valueFile(changed);
    return values;
}

// Low frequencies up to 5 kHz may deviate by 1 dB, the highs by 2 dB.
Limits frequencyBands() {
    return {.frequencyResponse = FrequencyResponseLimits{{{20, 5000, 1.0}, {5001, 20000, 2.0}}}};
}
Limits harmonic(ThirdHarmonicLimits limits) { return {.thirdHarmonic = limits}; }
Limits output(double belowMasterDb) { return {.maximumOutput = MaximumOutputLimits{belowMasterDb}}; }
Limits noise(SpectralNoiseLimits limits) { return {.spectralNoise = limits}; }
// Flutter at most 0.050 %, wow at most 0.100 %: a flutter row between the two fails.
Limits flutterAndWow() { return {.flutterWow = FlutterWowLimits{0.050, 0.100}}; }
// At most 30 dropouts at any one time, and `total` in all (the master has 2 at each of 11 times: 22).
Limits dropouts(double total) { return {.dropouts = DropoutLimits{30, total}}; }

class LimitEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LimitEdge, PassesUpToTheLimitAndFailsJustBeyondIt) {
    const EdgeCase& c = GetParam();
    const TestVerdict verdict =
        test::judgeValues(withLines(c.measurement, c.lines), test::masterValues(), c.limits);
    const MeasurementVerdict& judged = verdict.of(c.measurement);
    EXPECT_EQ(judged.verdict, c.expected);
    std::vector<size_t> failing;
    for (const FailingRow& row : judged.failingRows) failing.push_back(row.row);
    EXPECT_EQ(failing, c.failingRows);
    // The other measurements have no limits here, so only a failure decides the whole test.
    if (c.expected == Verdict::Fail) {
        EXPECT_EQ(verdict.verdict, Verdict::Fail);
    }
}

// The masters' lines these cases move from (tests/verdict/verdict_files.cpp):
// frequency response -1.4 + 0.1 per row (16.5 kHz -1.3, 6.5 kHz -0.8, 4 kHz -0.7);
// third harmonic 3.10 % at +20 dB; maximum output 9.0 - 0.4 per line, so the
// first group averages 7.8, the second 5.0; noise -70.0 falling by 0.3 a band;
// flutter and wow 0.010 + 0.001 per row; 2 dropouts at every time.
INSTANTIATE_TEST_SUITE_P(
    EachMeasurement, LimitEdge,
    ::testing::Values(
        EdgeCase{"FrequencyHighBandAtItsUpperEdge", TestKind::FrequencyResponse, frequencyBands(), {{1, "+0.7"}},
                 Verdict::Pass, {}},
        EdgeCase{"FrequencyHighBandAtItsLowerEdge", TestKind::FrequencyResponse, frequencyBands(), {{1, "-3.3"}},
                 Verdict::Pass, {}},
        EdgeCase{"FrequencyHighBandJustInside", TestKind::FrequencyResponse, frequencyBands(), {{1, "+0.6"}},
                 Verdict::Pass, {}},
        EdgeCase{"FrequencyHighBandJustAbove", TestKind::FrequencyResponse, frequencyBands(), {{1, "+0.8"}},
                 Verdict::Fail, {1}},
        EdgeCase{"FrequencyHighBandJustBelow", TestKind::FrequencyResponse, frequencyBands(), {{1, "-3.4"}},
                 Verdict::Fail, {1}},
        EdgeCase{"FrequencyLowBandAtBothEdges", TestKind::FrequencyResponse, frequencyBands(),
                 {{7, "+0.3"}, {8, "-1.6"}}, Verdict::Pass, {}},
        EdgeCase{"FrequencyLowBandJustBeyondBothEdges", TestKind::FrequencyResponse, frequencyBands(),
                 {{7, "+0.4"}, {8, "-1.7"}}, Verdict::Fail, {7, 8}},
        // 1.5 dB off passes at 6.5 kHz (±2.0) and fails at 4 kHz (±1.0).
        EdgeCase{"FrequencyEachRowByItsOwnBand", TestKind::FrequencyResponse, frequencyBands(),
                 {{6, "+0.7"}, {7, "+0.8"}}, Verdict::Fail, {7}},

        EdgeCase{"HarmonicAtItsMaximum", TestKind::ThirdHarmonic, harmonic({.maximumPercent = 5.0}), {{0, "5.00%"}},
                 Verdict::Pass, {}},
        EdgeCase{"HarmonicJustAboveItsMaximum", TestKind::ThirdHarmonic, harmonic({.maximumPercent = 5.0}),
                 {{0, "5.01%"}}, Verdict::Fail, {0}},
        EdgeCase{"HarmonicAtItsStepAboveTheMaster", TestKind::ThirdHarmonic, harmonic({.aboveMasterPercent = 1.0}),
                 {{0, "4.10%"}}, Verdict::Pass, {}},
        EdgeCase{"HarmonicJustAboveItsStepAboveTheMaster", TestKind::ThirdHarmonic,
                 harmonic({.aboveMasterPercent = 1.0}), {{0, "4.11%"}}, Verdict::Fail, {0}},
        // 6 dB above 3.10 % is 6.185 %.
        EdgeCase{"HarmonicJustInsideItsRatioAboveTheMaster", TestKind::ThirdHarmonic,
                 harmonic({.aboveMasterDb = 6.0}), {{0, "6.18%"}}, Verdict::Pass, {}},
        EdgeCase{"HarmonicJustAboveItsRatioAboveTheMaster", TestKind::ThirdHarmonic,
                 harmonic({.aboveMasterDb = 6.0}), {{0, "6.19%"}}, Verdict::Fail, {0}},
        // The tightest of the three counts: here the step of 1 % beats the maximum of 5 %.
        EdgeCase{"HarmonicTheTightestLimitCounts", TestKind::ThirdHarmonic,
                 harmonic({.aboveMasterPercent = 1.0, .maximumPercent = 5.0}), {{0, "4.50%"}}, Verdict::Fail, {0}},

        // A first line of -1.5 in place of 9.0 brings the group's average to exactly 6.3.
        EdgeCase{"OutputAtItsLimit", TestKind::MaximumOutput, output(1.5), {{0, "-1.5"}}, Verdict::Pass, {}},
        EdgeCase{"OutputJustInsideItsLimit", TestKind::MaximumOutput, output(1.5), {{0, "-1.4"}}, Verdict::Pass, {}},
        EdgeCase{"OutputJustBelowItsLimit", TestKind::MaximumOutput, output(1.5), {{0, "-1.6"}}, Verdict::Fail, {0}},
        // The second group against its own master average (5.0): lines 8-14.
        EdgeCase{"OutputSecondGroupAtItsLimit", TestKind::MaximumOutput, output(1.5), {{7, "-4.3"}}, Verdict::Pass,
                 {}},
        EdgeCase{"OutputSecondGroupJustBelowItsLimit", TestKind::MaximumOutput, output(1.5), {{7, "-4.4"}},
                 Verdict::Fail, {1}},

        EdgeCase{"NoiseHighestAtItsLimit", TestKind::SpectralNoise, noise({.highestAboveMasterDb = 3.0}),
                 {{0, "-67.0"}}, Verdict::Pass, {}},
        EdgeCase{"NoiseHighestJustAboveItsLimit", TestKind::SpectralNoise, noise({.highestAboveMasterDb = 3.0}),
                 {{0, "-66.9"}}, Verdict::Fail, {HighestNoiseFigure}},
        // The ratio reads whole decibels only: -70.9 leaves it as the master's, -71.0 lowers it.
        EdgeCase{"NoiseRatioAtItsLimit", TestKind::SpectralNoise, noise({.ratioBelowMasterDb = 0.0}),
                 {{0, "-70.9"}}, Verdict::Pass, {}},
        EdgeCase{"NoiseRatioJustBelowItsLimit", TestKind::SpectralNoise, noise({.ratioBelowMasterDb = 0.0}),
                 {{0, "-71.0"}}, Verdict::Fail, {NoiseRatioFigure}},
        // A highest band far too loud fails its own figure, not the ratio's.
        EdgeCase{"NoiseEachFigureByItsOwnLimit", TestKind::SpectralNoise,
                 noise({.ratioBelowMasterDb = 10.0, .highestAboveMasterDb = 3.0}), {{5, "-60.0"}}, Verdict::Fail,
                 {HighestNoiseFigure}},

        EdgeCase{"FlutterAtItsMaximum", TestKind::FlutterWow, flutterAndWow(), {{0, "0.050%"}}, Verdict::Pass, {}},
        EdgeCase{"FlutterJustAboveItsMaximum", TestKind::FlutterWow, flutterAndWow(), {{0, "0.051%"}},
                 Verdict::Fail, {0}},
        EdgeCase{"WowAtItsMaximum", TestKind::FlutterWow, flutterAndWow(), {{20, "0.100%"}}, Verdict::Pass, {}},
        EdgeCase{"WowJustAboveItsMaximum", TestKind::FlutterWow, flutterAndWow(), {{20, "0.101%"}}, Verdict::Fail,
                 {20}},
        // 0.080 % is too much flutter and fine wow: the last flutter row fails, the first wow row passes.
        EdgeCase{"FlutterAndWowEachByItsOwnMaximum", TestKind::FlutterWow, flutterAndWow(),
                 {{FlutterRows - 1, "0.080%"}, {FlutterRows, "0.080%"}}, Verdict::Fail, {FlutterRows - 1}},

        EdgeCase{"DropoutsAtTheirMaximumPerTime", TestKind::Dropout, dropouts(100), {{3, "30"}}, Verdict::Pass, {}},
        EdgeCase{"DropoutsJustAboveTheirMaximumPerTime", TestKind::Dropout, dropouts(100), {{3, "31"}}, Verdict::Fail,
                 {3}},
        // 20 more at one time: 40 in all.
        EdgeCase{"DropoutsAtTheirMaximumInAll", TestKind::Dropout, dropouts(40), {{0, "20"}}, Verdict::Pass, {}},
        // The total fails below the table's rows; no time row is over its own maximum.
        EdgeCase{"DropoutsJustAboveTheirMaximumInAll", TestKind::Dropout, dropouts(40), {{0, "21"}}, Verdict::Fail,
                 {11}},
        EdgeCase{"DropoutsOneTimeOverBothLimits", TestKind::Dropout, dropouts(40), {{0, "31"}}, Verdict::Fail,
                 {0, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qvn
