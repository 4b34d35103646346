// Reading "limits.toml": the defaults init writes, product type overrides,
// unknown keys reported, and a broken file that names its line and column.
#include "verdict/limits_file.h"

#include "verdict/default_limits.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Runs the same checks on both master sets, so the default text must give each of them all six
// measurements and equal values for the figures compared here.
TEST(LimitsFile, TheDefaultsJudgeEverySixMeasurementsOfBothSets) {
    const LimitsReading reading = parseLimits(DefaultLimitsText);
    // The message after the assertion is evaluated only when it fails, so the problem is
    // dereferenced only when there is no book.
    ASSERT_TRUE(reading.book) << problemText(*reading.problem);
    EXPECT_TRUE(reading.book->warnings.empty());
    for (const SetLimits* set : {&reading.book->newBase, &reading.book->washBase}) {
        const Limits& l = set->base;
        // Each limit is optional. This stops the test before the lines below dereference one that
        // is empty.
        ASSERT_TRUE(l.frequencyResponse && l.thirdHarmonic && l.maximumOutput && l.spectralNoise && l.flutterWow &&
                    l.dropouts);
        const std::vector<FrequencyBand> bands{{40, 10000, 1.0}, {10000, 20000, 2.0}};
        EXPECT_EQ(l.frequencyResponse->bands, bands);
        EXPECT_EQ(l.thirdHarmonic->aboveMasterDb, 6.0);
        EXPECT_FALSE(l.thirdHarmonic->aboveMasterPercent);
        EXPECT_EQ(l.maximumOutput->belowMasterDb, 1.5);
        EXPECT_EQ(l.dropouts->totalMaximumCount, 150.0);
    }
    EXPECT_EQ(reading.book->hash, limitsHash(DefaultLimitsText));
}

TEST(LimitsFile, AProductTypeReplacesOnlyTheKeysItGives) {
    const LimitsReading reading = parseLimits(R"(
[WashBase.third_harmonic]
above_master_db = 6.0
maximum_percent = 10.0
[WashBase.product_type."PT7".third_harmonic]
maximum_percent = 4.0
[WashBase.product_type."PT7".dropouts]
total_maximum_count = 9
)");
    ASSERT_TRUE(reading.book) << problemText(*reading.problem);
    const Limits& pt7 = limitsFor(*reading.book, MasterSet::WashBase, "PT7");
    EXPECT_EQ(pt7.thirdHarmonic->maximumPercent, 4.0);
    EXPECT_EQ(pt7.thirdHarmonic->aboveMasterDb, 6.0);
    EXPECT_EQ(pt7.dropouts->totalMaximumCount, 9.0);
    const Limits& other = limitsFor(*reading.book, MasterSet::WashBase, "PT8");
    EXPECT_EQ(other.thirdHarmonic->maximumPercent, 10.0);
    EXPECT_FALSE(other.dropouts);
    EXPECT_FALSE(limitsFor(*reading.book, MasterSet::NewBase, "PT7").thirdHarmonic);
}

// An unknown key is a warning and not a problem: the book is still there and the known key before
// it counts. The warning gives the full dotted path, and a whole unknown table is reported once at
// its header.
TEST(LimitsFile, UnknownKeysAreReportedWithTheirLineAndPassedOver) {
    const LimitsReading reading = parseLimits("[NewBase.dropouts]\ntotal_maximum_count = 9\nper_row = 3\n[Other]\n");
    ASSERT_TRUE(reading.book);
    EXPECT_EQ(reading.book->newBase.base.dropouts->totalMaximumCount, 9.0);
    const std::vector<std::string> expected{"line 3: unknown key NewBase.dropouts.per_row passed over",
                                            "line 4: unknown key Other passed over"};
    EXPECT_EQ(reading.book->warnings, expected);
}

// A text that must be refused, with the place to be named. Line and column both count from 1.
struct BrokenCase {
    const char* name;
    const char* text;
    int line;
    int column;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenLimitsFile : public ::testing::TestWithParam<BrokenCase> {};

// A refused text leaves no book at all, not one with the readable part, and the place appears both
// in the fields and in the message.
TEST_P(BrokenLimitsFile, JudgesNothingAndSaysWhere) {
    const LimitsReading reading = parseLimits(GetParam().text);
    EXPECT_FALSE(reading.book);
    ASSERT_TRUE(reading.problem);
    EXPECT_EQ(reading.problem->line, GetParam().line);
    EXPECT_EQ(reading.problem->column, GetParam().column);
    EXPECT_NE(problemText(*reading.problem).find("limits.toml line " + std::to_string(GetParam().line) + ", column"),
              std::string::npos);
}

// The column points at the offending token: the second equals sign at 23, the quoted value at 19,
// the opening brace of the incomplete band at 11 and the version number at 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLimitsFile,
    ::testing::Values(BrokenCase{"SyntaxErrorOnLineSeven", "version = 1\n\n[NewBase.dropouts]\n# counts\n"
                                                            "per_time_maximum_count = 30\n\ntotal_maximum_count = = 5\n",
                                 7, 23},
                      BrokenCase{"TextWhereANumberBelongs", "[NewBase.maximum_output]\nbelow_master_db = \"1.5\"\n", 2, 19},
                      BrokenCase{"ABandWithoutItsDeviation",
                                 "[NewBase.frequency_response]\nbands = [ { from_hz = 40, to_hz = 100 } ]\n", 2, 11},
                      BrokenCase{"AVersionThisStationDoesNotRead", "version = 2\n", 1, 11}),
    [](const auto& info) { return std::string(info.param.name); });

// There is no text to point into, so the message leaves out line and column.
TEST(LimitsFile, AMissingFileIsAProblemWithoutAPlace) {
    const LimitsReading reading = readLimitsFile("/nonexistent/limits.toml");
    ASSERT_TRUE(reading.problem);
    EXPECT_EQ(problemText(*reading.problem), "limits.toml: cannot be read");
}

} // namespace
} // namespace qvn
