/*
 * Pins down the two text conversions behind the level command: a number written as the command's
 * text, and the level read out of a reply. Both are tested as plain functions from tables, without
 * a bench.
 */
#include "instrument/level_text.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvn {
namespace {

struct FormatCase {
    double level;
    const char* text;
};

class FormatLevelTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatLevelTest, SevenSignificantDigitsWithoutTrailingZerosButWithThePoint) {
    EXPECT_EQ(formatLevel(GetParam().level), GetParam().text);
}

// The form is chosen after rounding to seven digits: 0.099999999 becomes 0.1 and stays plain,
// while 0.05 is below 0.1 and takes an exponent. At the upper end 9999999 still fits in seven
// digits and 10000000 does not. The exponent has three digits, and the point stays even with
// nothing behind it. The two sums carry binary rounding errors, which the seven digits hide.
INSTANTIATE_TEST_SUITE_P(Levels, FormatLevelTest,
                         ::testing::Values(FormatCase{2.8, "2.8"}, FormatCase{-3.25, "-3.25"}, FormatCase{16.0, "16."},
                                           FormatCase{0.0, "0."}, FormatCase{12.345678, "12.34568"},
                                           FormatCase{0.05, "5.e-002"}, FormatCase{-3.2 + 6.0, "2.8"},
                                           FormatCase{-5.95 + 6.0, "5.e-002"}, FormatCase{0.1, "0.1"},
                                           FormatCase{0.099999999, "0.1"}, FormatCase{9999999.0, "9999999."},
                                           FormatCase{10000000.0, "1.e+007"}, FormatCase{-0.0125, "-1.25e-002"},
                                           FormatCase{123456789.0, "1.234568e+008"},
                                           FormatCase{1e300, "1.e+300"},
                                           FormatCase{-HUGE_VAL, "-inf"}), [](const auto& info) { return test::numberedCaseName(info.index, info.param.text); });

struct ReplyCase {
    const char* reply;
    double level;
};

class LevelFromReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(LevelFromReplyTest, TheThirdPieceReadAsANumber) {
    EXPECT_DOUBLE_EQ(levelFromReply(GetParam().reply), GetParam().level);
}

// Reading stops at the first character that cannot continue the number: "1.5e1x" gives 15, and
// "4e" gives 4 because an exponent without digits is not taken. A lone sign gives 0, and a value
// too large for a double gives infinity rather than an error.
INSTANTIATE_TEST_SUITE_P(
    Replies, LevelFromReplyTest,
    ::testing::Values(ReplyCase{"LT,+0.0,-3.2dBm", -3.2}, ReplyCase{"\"LT\",,,+1.5,,10dBm", 10.0},
                      // Runs of delimiters count as one; 'd', 'B' and 'm' cut as well.
                      ReplyCase{"LTd1B-7.25m", -7.25}, ReplyCase{"a,b,1.5e1x", 15.0},
                      // A number that does not start the piece, too few pieces, nothing at all: 0.
                      ReplyCase{"a,b,x1.5", 0.0}, ReplyCase{"LT,-3.2", 0.0}, ReplyCase{"", 0.0},
                      ReplyCase{"a,b,.5", 0.5}, ReplyCase{"a,b,-", 0.0}, ReplyCase{"a,b,4e", 4.0},
                      ReplyCase{"a,b,1e999", HUGE_VAL}), [](const auto& info) { return test::numberedCaseName(info.index, info.param.reply); });

} // namespace
} // namespace qvn
