/*
 * Gives sweep replies to the frequency response reduction and checks the four files it writes: the
 * cleaned capture, the points without data, the curve and the value list. The parameterised cases
 * build a reply, run the reduction in a scratch directory and compare chosen lines of the results.
 * The remaining tests cover the file names of the single test, the replacement of earlier results,
 * the form that works on text alone, and failures, where no output may be changed.
 */
#include "results/frequency_response_reduction.h"

#include "results/working_file_failure.h"
#include "results/working_file_io.h"
#include "shell/run_failure_exit.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace qvn {
namespace {

using Lines = std::vector<std::string>;
using LineChecks = std::vector<std::pair<size_t, std::string>>; // 1-based line, text

// Point k of a sweep reply: "-0.4dB F000012", a level and an eight-character tail.
std::string point(size_t k) {
    char text[32];
    // The level climbs from -0.9 to +0.9 in steps of 0.1 and starts over every 19 points: point 9
    // is "+0.0dB F000009", and point 100 is "-0.4dB F000100", as 100 % 19 is 5. The cast to int
    // comes before the subtraction because an unsigned value below 9 would wrap around.
    std::snprintf(text, sizeof text, "%+.1fdB F%06zu", double(int(k % 19) - 9) / 10.0, k);
    return text;
}

std::string sweep(size_t count, const std::vector<std::pair<size_t, std::string>>& replaced = {}) {
    std::vector<std::string> tokens;
    for (size_t k = 0; k < count; ++k) tokens.push_back(point(k));
    for (const auto& [k, token] : replaced) tokens[k] = token;
    std::string reply;
    for (const std::string& token : tokens) reply += token + "\n";
    return reply;
}

Lines linesOf(const char* name) { return splitLines(test::readFile(name)); }

// The no-data list is compared whole; the other three files only at the lines named, which keeps a
// case of 101 points short.
struct SweepCase {
    const char* name;
    std::string capture;
    size_t points; // lines of the cleaned capture and the curve
    Lines noData;
    LineChecks cleaned, curve, values;
};

class FrequencyResponseReductionTest : public ::testing::TestWithParam<SweepCase> {
protected:
    test::ScopedStationDirectory directory;
};

// The ASSERT leaves only this helper, so the test still goes on to check the other files.
void expectLines(const char* file, const Lines& lines, const LineChecks& checks) {
    for (const auto& [line, text] : checks) {
        ASSERT_LE(line, lines.size()) << file;
        EXPECT_EQ(lines[line - 1], text) << file << " line " << line;
    }
}

// The first six characters of a token are its level and up to eight more its tail. A token with
// NODATA or HIGH gets the level "+0.0dB" in the cleaned capture and 0 on the curve, and its tail
// goes into the no-data list. The value file keeps the token's own first four characters: "NODATA
// F000005" gives "+0.0dB F000005", " F000005" and "NODA".
TEST_P(FrequencyResponseReductionTest, WritesTheFourFiles) {
    const SweepCase& c = GetParam();
    test::writeFile("frgrax.qvn", c.capture);
    reduceFrequencyResponse(false);

    const Lines cleaned = linesOf("graftst.qvn"), curve = linesOf("frline.qvn"), values = linesOf("frtest.qvn");
    EXPECT_EQ(cleaned.size(), c.points);
    EXPECT_EQ(curve.size(), c.points);
    // The value file has 16 lines however short the reply is; lines whose point is missing stay
    // empty.
    EXPECT_EQ(values.size(), 16u);
    EXPECT_EQ(linesOf("frnodata.qvn"), c.noData);
    expectLines("graftst.qvn", cleaned, c.cleaned);
    expectLines("frline.qvn", curve, c.curve);
    expectLines("frtest.qvn", values, c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FrequencyResponseReductionTest,
    ::testing::Values(
        SweepCase{"FullSweep", sweep(101), 101, {},
                  {{1, point(0)}, {101, point(100)}},
                  {{1, "-0.900000"}, {10, "0.000000"}, {15, "0.500000"}, {101, "-0.400000"}},
                  {{1, "-0.9"}, {2, "-0.6"}, {3, "-0.4"}, {10, "+0.1"}, {16, "-0.4"}}},
        SweepCase{"NoDataAtTokenFive", sweep(101, {{5, "NODATA F000005"}}), 101, {" F000005"},
                  {{6, "+0.0dB F000005"}},
                  {{6, "0.000000"}},
                  {{3, "NODA"}}},
        SweepCase{"HighOfFourCharacters", sweep(101, {{8, "HIGH"}}), 101, {""},
                  {{9, "+0.0dB"}},
                  {{9, "0.000000"}},
                  {{4, "HIGH"}}},
        SweepCase{"NoDataAfterTheLevel", sweep(101, {{11, "-3.2dB NODATA"}}), 101, {" NODATA"},
                  {{12, "+0.0dB NODATA"}},
                  {{12, "0.000000"}},
                  {{5, "-3.2"}}},
        SweepCase{"TailCutToEightCharacters", sweep(101, {{0, "HIGH  20.0kHz extra"}}), 101, {"20.0kHz "},
                  {{1, "+0.0dB20.0kHz "}}, {}, {{1, "HIGH"}}},
        SweepCase{"TwoMarksInOrder", sweep(101, {{3, "NODATA A"}, {70, "HIGH  B"}}), 101, {" A", "B"},
                  {{4, "+0.0dB A"}, {71, "+0.0dBB"}}, {}, {{2, "NODA"}, {12, "HIGH"}}},
        SweepCase{"TokenHundredMissing", sweep(100), 100, {}, {}, {{100, "-0.500000"}},
                  {{15, "-0.8"}, {16, ""}}},
        SweepCase{"EmptyCapture", "", 0, {}, {}, {}, {{1, ""}, {16, ""}}},
        SweepCase{"TwoDigitLevelKeepsFourCharacters", sweep(101, {{0, "-10.5dB F000000"}}), 101, {}, {},
                  {{1, "-10.000000"}}, {{1, "-10."}}},
        SweepCase{"NegativeZeroIsWrittenAsZero", sweep(101, {{0, "-0.0dB F000000"}}), 101, {}, {},
                  {{1, "0.000000"}}, {{1, "-0.0"}}},
        SweepCase{"NotANumberReadsZero", sweep(101, {{0, "xyz"}}), 101, {}, {{1, "xyz"}}, {{1, "0.000000"}},
                  {{1, "xyz"}}},
        SweepCase{"QuotesAndBlankLinesSeparateToo", "\"+1.0dB A\"\n\n\"-2.0dB B\"", 2, {}, {{2, "-2.0dB B"}},
                  {{1, "1.000000"}, {2, "-2.000000"}}, {{1, "+1.0"}, {2, ""}}},
        SweepCase{"CrLfLineEnds", "+1.0dB A\r\n-2.0dB B\r\n", 2, {}, {{1, "+1.0dB A"}, {2, "-2.0dB B"}},
                  {{2, "-2.000000"}}, {}},
        SweepCase{"MoreThan101TokensAreCut", sweep(101) + "+9.9dB EXTRA\n", 101, {},
                  {{101, point(100)}}, {}, {}},
        SweepCase{"LongTokensAreCutTo19Characters", "+1.0dB 0123456789ABCDEF\n", 1, {},
                  {{1, "+1.0dB 0123456789AB"}}, {}, {}},
        SweepCase{"MarkBeyondThe19CharactersStillCounts", "+1.2dB 20000Hz   xxNODATA\n", 1, {" 20000Hz"},
                  {{1, "+0.0dB 20000Hz"}}, {{1, "0.000000"}}, {{1, "+1.2"}}},
        SweepCase{"CapturesAreCutAt1614Characters", std::string(1612, '\n') + "+1.5dB\n", 1, {}, {{1, "+1"}},
                  {{1, "1.000000"}}, {{1, "+1"}}}), test::CaseName{});

class FrequencyResponseFilesTest : public ::testing::Test {
protected:
    test::ScopedStationDirectory directory;
};

// The same token 5 as in the suite is marked, so index 5 of the curve and index 2 of the values
// must show it under the other names. The curve file of the automatic test must not appear.
TEST_F(FrequencyResponseFilesTest, TheSingleTestUsesItsOwnFiles) {
    test::writeFile("frsgrax.qvn", sweep(101, {{5, "NODATA F000005"}}));
    reduceFrequencyResponse(true);
    EXPECT_EQ(linesOf("grafstst.qvn").size(), 101u);
    EXPECT_EQ(linesOf("frnd.qvn"), Lines{" F000005"});
    EXPECT_EQ(linesOf("frmain.qvn")[5], "0.000000");
    EXPECT_EQ(linesOf("frdat.qvn")[2], "NODA");
    EXPECT_FALSE(std::filesystem::exists("frline.qvn"));
}

TEST_F(FrequencyResponseFilesTest, ReplacesEarlierFilesWhole) {
    test::writeFile("frgrax.qvn", sweep(101));
    reduceFrequencyResponse(false);
    test::writeFile("frgrax.qvn", sweep(3));
    reduceFrequencyResponse(false);
    EXPECT_EQ(linesOf("frline.qvn").size(), 3u);
    // Of tokens 0 to 2 only the first has a place in the value file, since its second line takes
    // token 3. Any of the 101 earlier lines still there would show.
    EXPECT_EQ(linesOf("frtest.qvn"), Lines({"-0.9", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(FrequencyResponseFilesTest, TheTextFormGivesWhatThePassesWrite) {
    // Both marks are in the capture, so all four texts have something to differ in.
    const std::string capture = sweep(101, {{5, "NODATA F000005"}, {9, "HIGH"}});
    test::writeFile("frgrax.qvn", capture);
    reduceFrequencyResponse(false);
    const FrequencyResponseTexts texts = reduceFrequencyResponseText(capture);
    EXPECT_EQ(texts.cleanedCapture, test::readFile("graftst.qvn"));
    EXPECT_EQ(texts.noData, test::readFile("frnodata.qvn"));
    EXPECT_EQ(texts.curve, test::readFile("frline.qvn"));
    EXPECT_EQ(texts.values, test::readFile("frtest.qvn"));
}

// The exit code the reduction's failure ends the program with.
int exitCodeOfReduction() {
    try {
        reduceFrequencyResponse(false);
    } catch (const WorkingFileFailure& failure) {
        return programExitFor(failure).code();
    }
    // Reached only when the reduction did not fail; -1 keeps that apart from the exit code 1 the
    // tests expect.
    return -1;
}

TEST_F(FrequencyResponseFilesTest, AMissingCaptureEndsTheProgramWithStatusOne) {
    EXPECT_EQ(exitCodeOfReduction(), 1);
    // A capture that cannot be opened must stop the reduction before it creates an output.
    EXPECT_FALSE(std::filesystem::exists("graftst.qvn"));
}

TEST_F(FrequencyResponseFilesTest, AnUnwritableCurveEndsTheProgramAndNoOutputIsReplaced) {
    test::writeFile("frgrax.qvn", sweep(101));
    test::writeFile("graftst.qvn", "old\n");
    test::writeFile("frline.qvn", "old\n");
    // Only the curve is made read-only. The cleaned capture could still be replaced, so its old
    // content shows that nothing is put in place when one of the outputs cannot be.
    std::filesystem::permissions("frline.qvn", std::filesystem::perms::owner_read);
    EXPECT_EQ(exitCodeOfReduction(), 1);
    EXPECT_EQ(test::readFile("graftst.qvn"), "old\n") << "the outputs go in together or not at all";
    EXPECT_EQ(test::readFile("frline.qvn"), "old\n");
    EXPECT_FALSE(std::filesystem::exists("frnodata.qvn"));
    EXPECT_FALSE(std::filesystem::exists("frtest.qvn"));
    // The three entries are the capture and the two old outputs.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 3)
        << "no temporary is left";
}

} // namespace
} // namespace qvn
