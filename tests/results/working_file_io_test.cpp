/*
 * Pins how text files are cut into tokens or lines, turned into numbers, and moved to and from
 * disk. The pure functions are checked through parameter tables: a small struct pairs an input
 * with its expected result, and one test body runs for each row. The disk tests share a fixture
 * holding a scoped directory, so their plain file names refer to files of the running test.
 * Reading a missing file is expected to give std::nullopt, and a failed write gives false.
 */
#include "results/working_file_io.h"

#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

namespace qvn {
namespace {

using Pieces = std::vector<std::string>;

struct TokenCase {
    const char* content;
    Pieces tokens;
};

class TokenRuleTest : public ::testing::TestWithParam<TokenCase> {};

// A quote or an LF ends a piece, and pieces of length zero are dropped, so a token's index says
// nothing about its line number. In "0.52%","0.61%" with its quotes, the comma stands between two
// quotes and therefore becomes a token of its own.
TEST_P(TokenRuleTest, CutsAtQuotesAndNewlinesAndDropsEmptyPieces) {
    EXPECT_EQ(splitTokens(GetParam().content), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Contents, TokenRuleTest,
                         ::testing::Values(TokenCase{"", {}}, TokenCase{"\n\n\"\"\n", {}},
                                           TokenCase{"+0.1dB 20.0kHz\n-0.2dB 19.0kHz\n",
                                                     {"+0.1dB 20.0kHz", "-0.2dB 19.0kHz"}},
                                           TokenCase{"\"0.52%\",\"0.61%\"", {"0.52%", ",", "0.61%"}},
                                           TokenCase{"a\n\n\nb\"\"c", {"a", "b", "c"}},
                                           // Only the two rule characters cut: blanks and commas stay inside.
                                           TokenCase{" x , y ", {" x , y "}},
                                           // A CR that is not part of a CR LF stays in its token.
                                           TokenCase{"a\rb\n", {"a\rb"}}), [](const auto& info) { return test::numberedCaseName(info.index, info.param.content); });

// Lines keep their position, unlike tokens. An LF ends a line rather than separating two:
// "a\n\nc\n" gives three lines, "\n" gives one empty line and "" gives none. A last line without
// an LF still counts.
TEST(SplitLinesTest, KeepsEmptyLinesInPlaceAndReadsCrLfAsLf) {
    EXPECT_EQ(splitLines("a\n\nc\n"), (Pieces{"a", "", "c"}));
    EXPECT_EQ(splitLines("a\r\n\r\nc\r\n"), (Pieces{"a", "", "c"}));
    EXPECT_EQ(splitLines("a\nlast"), (Pieces{"a", "last"}));
    EXPECT_EQ(splitLines(""), Pieces{});
    EXPECT_EQ(splitLines("\n"), Pieces{""});
}

struct LineCase {
    const char* content;
    Pieces lines;
};

class LineViewsTest : public ::testing::TestWithParam<LineCase> {};

// Runs both splitters on one table so that their results cannot drift apart. A string_view owns no
// characters, so the content must outlive the views; here it is a string literal.
TEST_P(LineViewsTest, CutLikeTheLinesOnlyACrBeforeAnLfGoes) {
    const std::vector<std::string_view> views = splitLineViews(GetParam().content);
    EXPECT_EQ(Pieces(views.begin(), views.end()), GetParam().lines);
    EXPECT_EQ(splitLines(GetParam().content), GetParam().lines);
}

// In "x\r\r\n" only the CR directly before the LF goes, which leaves "x\r". The CR that ends "a\r"
// has no LF after it and stays.
INSTANTIATE_TEST_SUITE_P(Contents, LineViewsTest,
                         ::testing::Values(LineCase{"\r\n", {""}}, LineCase{"a\r", {"a\r"}},
                                           LineCase{"a\rb\n", {"a\rb"}}, LineCase{"x\r\r\n", {"x\r"}},
                                           LineCase{"\n\n-0.4\r\nlast", {"", "", "-0.4", "last"}}),
                         [](const auto& info) { return test::numberedCaseName(info.index, info.param.content); });

struct DecimalCase {
    const char* text;
    double value;
};

class LeadingDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

// The longest leading decimal counts and the rest is ignored, so "12.5.3" gives 12.5. Text without
// a leading number gives 0.0, which means the result alone cannot tell a real zero from a word
// such as "NODA".
TEST_P(LeadingDecimalTest, ReadsLikeAStandardConversion) {
    EXPECT_DOUBLE_EQ(parseLeadingDecimal(GetParam().text), GetParam().value) << GetParam().text;
}

// Exponents and hexadecimal are not read here: "1e5" stops at the e and gives 1.0, "0x1A" stops at
// the x and gives 0.0. lineValue does read exponents, so the two are not interchangeable.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingDecimalTest,
                         ::testing::Values(DecimalCase{"+0.0", 0.0}, DecimalCase{"-3.2", -3.2},
                                           DecimalCase{"+1.5dB", 1.5}, DecimalCase{"-10.", -10.0},
                                           DecimalCase{"  7", 7.0}, DecimalCase{".5", 0.5},
                                           DecimalCase{"5.", 5.0}, DecimalCase{"NODA", 0.0},
                                           DecimalCase{"HIGH", 0.0}, DecimalCase{"", 0.0},
                                           DecimalCase{"-", 0.0}, DecimalCase{"+.", 0.0},
                                           DecimalCase{"+-1", 0.0}, DecimalCase{"inf", 0.0},
                                           DecimalCase{"nan", 0.0}, DecimalCase{"1e5", 1.0},
                                           DecimalCase{"0x1A", 0.0}, DecimalCase{"12.5.3", 12.5}), [](const auto& info) { return test::numberedCaseName(info.index, info.param.text); });

// GoogleTest builds a new fixture object for each TEST_F, so the directory object lasts exactly as
// long as one test.
class WorkingFileTest : public ::testing::Test {
protected:
    test::ScopedStationDirectory directory;
};

TEST_F(WorkingFileTest, CurveFilesReadTheSameWithEitherLineEnd) {
    const std::vector<float> expected{-1.5f, 0.0f, 2.25f};
    test::writeFile("lf.qvn", "-1.500000\n0.000000\n2.250000\n");
    test::writeFile("crlf.qvn", "-1.500000\r\n0.000000\r\n2.250000\r\n");
    EXPECT_EQ(readCurveFile("lf.qvn", 3), expected);
    EXPECT_EQ(readCurveFile("crlf.qvn", 3), expected);
}

// Numbers are taken in sequence, not by line: the blank third line is skipped and 7 lands at index
// 2. The result has the requested size, so a count of 5 is filled up with zeros and a count of 2
// drops the 7.
TEST_F(WorkingFileTest, CurveReadsAFixedCountWithMissingPointsAtZero) {
    test::writeFile("dp.qvn", "3\n5\n\n7\n");
    EXPECT_EQ(readCurveFile("dp.qvn", 5), (std::vector<float>{3.0f, 5.0f, 7.0f, 0.0f, 0.0f}));
    EXPECT_EQ(readCurveFile("dp.qvn", 2), (std::vector<float>{3.0f, 5.0f}));
    EXPECT_EQ(readCurveFile("missing.qvn", 2), std::nullopt);
}

struct CurveCase {
    const char* name;
    const char* content;
    std::vector<float> numbers;
};

class CurveNumbersTest : public ::testing::TestWithParam<CurveCase> {};

// Reading stops at the first thing that is not a number. The numbers before it are kept and
// everything after it is dropped, even if later lines hold valid numbers.
TEST_P(CurveNumbersTest, ReadLikeFormattedInputOfNumbers) {
    EXPECT_EQ(parseCurve(GetParam().content), GetParam().numbers) << GetParam().content;
}

// In "12dB\n5\n" the 12 is kept, then dB ends the reading and the 5 is not reached. An empty
// result can mean an empty file, blank lines only, or a word at the start.
INSTANTIATE_TEST_SUITE_P(
    Contents, CurveNumbersTest,
    ::testing::Values(CurveCase{"ExponentsAreRead", "1.5E-03\n2e2\n-4.0E+1\n", {0.0015f, 200.0f, -40.0f}},
                      CurveCase{"AWordEndsTheReading", "3\nN\n7\n", {3.0f}},
                      CurveCase{"TheRestOfAWordEndsTheReading", "12dB\n5\n", {12.0f}},
                      CurveCase{"AnExponentWithoutDigitsEndsAfterItsNumber", "1e\n5\n", {1.0f}},
                      CurveCase{"NoNumberAtAll", "\n\n", {}},
                      CurveCase{"EmptyFile", "", {}},
                      CurveCase{"AWordFirst", "NODATA\n1.0\n", {}},
                      CurveCase{"InfinityIsNoNumber", "inf\n", {}},
                      CurveCase{"LeadingPointAndSign", "-.5 +.25\r\n", {-0.5f, 0.25f}}),
    test::CaseName{});

// The exponent counts here, while a unit after the number is ignored. 1e999 is beyond the range of
// a double and comes back as HUGE_VAL, not as zero.
TEST(LineValueTest, ReadsTheLeadingNumberWithItsExponentOrZero) {
    EXPECT_DOUBLE_EQ(lineValue("1.5E-03"), 0.0015);
    EXPECT_DOUBLE_EQ(lineValue(" -72.46dB"), -72.46);
    EXPECT_DOUBLE_EQ(lineValue("NODA"), 0.0);
    EXPECT_DOUBLE_EQ(lineValue(""), 0.0);
    EXPECT_EQ(lineValue("1e999"), HUGE_VAL);
}

// A 1 followed by 60 zeros is 1e60, far above the float limit of about 3.4e38. The value is held
// at FLT_MAX, so the curve receives a finite number and not infinity.
TEST_F(WorkingFileTest, CurveNumbersBeyondSinglePrecisionSaturate) {
    EXPECT_EQ(parseCurve("1" + std::string(60, '0') + "\n"), (std::vector<float>{FLT_MAX}));
}

// The middle line holds no number but keeps its place, so "0.61%" stays at index 2.
TEST_F(WorkingFileTest, ValueFilesKeepLinesByPositionWithEitherLineEnd) {
    test::writeFile("lf.qvn", "0.52%\n%\n0.61%\n");
    test::writeFile("crlf.qvn", "0.52%\r\n%\r\n0.61%\r\n");
    const Pieces expected{"0.52%", "%", "0.61%"};
    EXPECT_EQ(readValueFile("lf.qvn"), expected);
    EXPECT_EQ(readValueFile("crlf.qvn"), expected);
    EXPECT_EQ(readValueFile("missing.qvn"), std::nullopt);
}

TEST_F(WorkingFileTest, ReadingTurnsCrLfIntoLfAndKeepsLoneCr) {
    test::writeFile("x.qvn", "a\r\nb\rc\r\n");
    EXPECT_EQ(readWorkingFile("x.qvn"), "a\nb\rc\n");
    EXPECT_EQ(readWorkingFile("missing.qvn"), std::nullopt);
}

// The old 500 bytes are longer than the new 9, so any remainder of them would show up. A directory
// count of 1 means that no helper file was left next to the target.
TEST_F(WorkingFileTest, WriterReplacesTheWholeFileAndLeavesNothingBeside) {
    test::writeFile("frline.qvn", std::string(500, 'x'));
    ASSERT_TRUE(writeWorkingFile("frline.qvn", "1.000000\n"));
    EXPECT_EQ(test::readFile("frline.qvn"), "1.000000\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

// permissions() replaces the whole mode by default, so only the owner's read right remains.
TEST_F(WorkingFileTest, WriterLeavesAReadOnlyFileAlone) {
    test::writeFile("master.qvn", "old\n");
    std::filesystem::permissions("master.qvn", std::filesystem::perms::owner_read);
    EXPECT_FALSE(writeWorkingFile("master.qvn", "new\n"));
    EXPECT_EQ(test::readFile("master.qvn"), "old\n");
}

// The parent folder does not exist, and the writer reports false instead of creating it.
TEST_F(WorkingFileTest, WriterFailsWhereNoFileCanBeCreated) {
    EXPECT_FALSE(writeWorkingFile("no-such-folder/frline.qvn", "1\n"));
}

} // namespace
} // namespace qvn
