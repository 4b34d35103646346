// The judgement of a whole test from value files and the default limits: one
// row out of its limit fails its measurement and names the row; a row without
// a reading leaves the measurement without data; a failure outweighs both.
#include "measurement/row_table.h"
#include "verdict/judge_test.h"

#include "verdict/default_limits.h"
#include "verdict/limits_file.h"
#include "verdict/spectral_noise_verdict.h"
#include "verdict/verdict_files.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Returned by value, so a test may change its copy, as the one that resets spectralNoise does,
// without touching the limits of another.
Limits defaultLimits() {
    const LimitsReading reading = parseLimits(DefaultLimitsText);
    // gtest's ASSERT macros cannot be used in a function that returns a value, hence EXPECT.
    EXPECT_TRUE(reading.book.has_value());
    return reading.book->newBase.base;
}

struct FailCase {
    const char* name;
    TestKind measurement;
    // Counts from 0 in the value file. The row in expected can be another one: for spectral noise
    // it is a figure of the block, such as HighestNoiseFigure.
    size_t row;
    std::string line; // replaces the master's line in the test's file
    // Holds texts as the judgement formats them, not as the file has them: "+0.6" comes back as
    // "0.6" and "12.5%" as "12.50".
    FailingRow expected;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class OneRowOutOfLimit : public ::testing::TestWithParam<FailCase> {};

TEST_P(OneRowOutOfLimit, FailsItsMeasurementNamingTheRowAndTheTest) {
    const FailCase& c = GetParam();
    const TestVerdict verdict = test::judgeValues(test::withLine(c.measurement, c.row, c.line), test::masterValues(), defaultLimits());
    EXPECT_EQ(verdict.verdict, Verdict::Fail);
    const MeasurementVerdict& judged = verdict.of(c.measurement);
    EXPECT_EQ(judged.verdict, Verdict::Fail);
    // An ASSERT, because the next line indexes the first failing row.
    ASSERT_EQ(judged.failingRows.size(), 1u);
    EXPECT_EQ(judged.failingRows[0], c.expected);
    // The other measurements keep their master's values, so a failure must not spill over to them.
    for (TestKind other : JudgedMeasurements)
        if (other != c.measurement) {
            EXPECT_EQ(verdict.of(other).verdict, Verdict::Pass);
        }
}

// Row 1 falls 2.1 below its master where 2.0 is allowed, and row 9 rises 1.1 where 1.0 is allowed.
// Noise of -60.0 is 10 above the master's -70.0, past the 3 allowed. With 31 dropouts in place of
// 2 the total is 51, which must stay within its own limit, as just one failing row is expected.
INSTANTIATE_TEST_SUITE_P(
    EachMeasurement, OneRowOutOfLimit,
    ::testing::Values(
        // Master row 1 is -1.3; 16.5 kHz lies in the ±2.0 band.
        FailCase{"FrequencyResponse", TestKind::FrequencyResponse, 1, "-3.4",
                 {TestKind::FrequencyResponse, 1, "16.5kHz", "-3.4", "dB", "-1.3", "±2.0"}},
        FailCase{"FrequencyResponseLowBand", TestKind::FrequencyResponse, 9, "+0.6",
                 {TestKind::FrequencyResponse, 9, "1kHz", "0.6", "dB", "-0.5", "±1.0"}},
        FailCase{"ThirdHarmonic", TestKind::ThirdHarmonic, 0, "12.5%",
                 {TestKind::ThirdHarmonic, 0, "+20.0dB", "12.50", "%", "3.10", "at most 6.19"}},
        // Lines 1-7 average 7.8 on the master; one line of -20 instead of 9 drags the average 4.1 lower.
        FailCase{"MaximumOutput", TestKind::MaximumOutput, 0, "-20.0",
                 {TestKind::MaximumOutput, 0, "1 dB compression 10,000Hz", "3.7", "dBm", "7.8", "at least 6.3"}},
        FailCase{"SpectralNoise", TestKind::SpectralNoise, 0, "-60.0",
                 {TestKind::SpectralNoise, HighestNoiseFigure, "highest noise", "-60.0", "dB", "-70.0",
                  "at most -67.0"}},
        FailCase{"FlutterWow", TestKind::FlutterWow, 20, "0.250%",
                 {TestKind::FlutterWow, 20, "2.00Hz", "0.250", "%", "0.030", "at most 0.100"}},
        FailCase{"Dropout", TestKind::Dropout, 3, "31",
                 {TestKind::Dropout, 3, "160Sec", "31", "dropouts", "2", "at most 30"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The baseline for the cases above: with no line changed nothing fails, so a failure there comes
// from the changed line.
TEST(JudgeTest, TheMastersOwnFilesPassEveryMeasurement) {
    const TestVerdict verdict = test::judgeValues(test::masterValues(), test::masterValues(), defaultLimits());
    EXPECT_EQ(verdict.verdict, Verdict::Pass);
    for (const MeasurementVerdict& m : verdict.measurements) EXPECT_EQ(m.verdict, Verdict::Pass);
}

TEST(JudgeTest, AnEmptyReplyHasNoDataAndAFailureElsewhereStillWins) {
    // An empty reply leaves a lone unit on every row: no reading anywhere.
    test::MeasurementValues test = test::masterValues();
    test[static_cast<size_t>(TestKind::ThirdHarmonic)] = test::valueFile(std::vector<std::string>(31, "%"));
    TestVerdict verdict = test::judgeValues(test, test::masterValues(), defaultLimits());
    EXPECT_EQ(verdict.of(TestKind::ThirdHarmonic).verdict, Verdict::NoData);
    // One measurement without data is enough to keep the whole test from reading Pass, though the
    // others pass.
    EXPECT_EQ(verdict.verdict, Verdict::NoData);

    // The third harmonic is still without data here, so the failure has to outrank NoData and not
    // merely Pass.
    auto lines = test::masterValueLines(TestKind::Dropout);
    lines[0] = "99";
    test[static_cast<size_t>(TestKind::Dropout)] = test::valueFile(lines);
    verdict = test::judgeValues(test, test::masterValues(), defaultLimits());
    EXPECT_EQ(verdict.verdict, Verdict::Fail);
}

// A mark in place of the number leaves row 5 without a reading, and that one row decides the
// measurement although the rest equal the master.
TEST(JudgeTest, ARowMarkedNoDataOrHighIsNoDataNotAPass) {
    for (const char* mark : {"NODA", "HIGH"}) {
        const TestVerdict verdict =
            test::judgeValues(test::withLine(TestKind::FrequencyResponse, 5, mark), test::masterValues(), defaultLimits());
        EXPECT_EQ(verdict.of(TestKind::FrequencyResponse).verdict, Verdict::NoData) << mark;
    }
}

TEST(JudgeTest, AMeasurementWithoutLimitsIsNotJudgedAndTheRestStillCount) {
    Limits limits = defaultLimits();
    // The values stay in place and just the limits go, so NotJudged comes from missing limits and
    // not from missing data.
    limits.spectralNoise.reset();
    const TestVerdict verdict = test::judgeValues(test::masterValues(), test::masterValues(), limits);
    EXPECT_EQ(verdict.of(TestKind::SpectralNoise).verdict, Verdict::NotJudged);
    EXPECT_EQ(verdict.verdict, Verdict::NotJudged);
    // These limits still lack spectralNoise, so the dropout failure has to outrank NotJudged too.
    const TestVerdict failing =
        test::judgeValues(test::withLine(TestKind::Dropout, 0, "99"), test::masterValues(), limits);
    EXPECT_EQ(failing.verdict, Verdict::Fail);
}

// A count of 20 is within the 30 allowed at one time, so no row fails by itself. The 37 lines
// would add up to 740; the expected 220 shows that 11 of them enter the total.
TEST(JudgeTest, TheDropoutTotalFailsWhenNoSingleRowDoes) {
    test::MeasurementValues test = test::masterValues();
    test[static_cast<size_t>(TestKind::Dropout)] = test::valueFile(std::vector<std::string>(37, "20"));
    // Kept by value, because the TestVerdict it is taken from is a temporary that is gone after
    // this statement.
    const MeasurementVerdict verdict = test::judgeValues(test, test::masterValues(), defaultLimits()).of(TestKind::Dropout);
    ASSERT_EQ(verdict.failingRows.size(), 1u);
    EXPECT_EQ(verdict.failingRows[0].label, "all times");
    EXPECT_EQ(verdict.failingRows[0].value, "220");
}

} // namespace
} // namespace qvn
