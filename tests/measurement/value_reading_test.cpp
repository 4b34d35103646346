// The reading of a value row: a number with at most its unit after it, else none.
#include "measurement/value_reading.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// An empty reading means the token holds no number, which is not the same as a reading of zero.
struct ReadingCase {
    const char* name;
    const char* token;
    std::optional<double> reading;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadingCase.
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class ValueReading : public ::testing::TestWithParam<ReadingCase> {};

// The doubles are compared exactly, so "1.5E-03" must parse to the very double that the literal
// 0.0015 gives.
TEST_P(ValueReading, ReadsTheNumberOrNone) { EXPECT_EQ(readingOf(GetParam().token), GetParam().reading); }

// Blanks around the token are accepted, but text after an inner blank ("12 N") or a second point
// ("1.2.3") makes the whole token unreadable instead of yielding its leading number.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ValueReading,
    ::testing::Values(ReadingCase{"PlusSign", "+0.1", 0.1}, ReadingCase{"MinusSign", "-2.7", -2.7},
                      ReadingCase{"Percent", "1.46%", 1.46}, ReadingCase{"DecibelsAndBlanks", " -72.9dB ", -72.9},
                      ReadingCase{"Exponent", "1.5E-03", 0.0015}, ReadingCase{"Count", "12", 12.0},
                      ReadingCase{"LoneUnit", "%", std::nullopt}, ReadingCase{"Empty", "", std::nullopt},
                      ReadingCase{"NoDataCut", "NODA", std::nullopt}, ReadingCase{"NoData", "NODATA%", std::nullopt},
                      ReadingCase{"High", "HIGH", std::nullopt}, ReadingCase{"WordAfterNumber", "12 N", std::nullopt},
                      ReadingCase{"TwoNumbers", "1.2.3", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueReading, RowsWithoutATokenHaveNoReading) {
    // Two tokens are given for three rows, so the last row is filled up with empty text.
    const auto rows = valueRows("1.0\n\"2.0\"\n", 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].reading(), 1.0);
    EXPECT_EQ(rows[1].reading(), 2.0);
    EXPECT_EQ(rows[1].text, "2.0");
    EXPECT_FALSE(rows[2].reading());
    EXPECT_EQ(rows[2].text, "");
}

} // namespace
} // namespace qvn
