/*
 * Key and value pairs go into parseTestListQuery and parseTrendQuery, which either give a filled
 * query or throw BadQuery with a message for the user. selectionQuery turns the filters of a
 * parsed query back into address text, so the tests can check what was kept. parseRecordNumber
 * reports bad text by a result that tests false instead of throwing.
 */
#include "web/web_query.h"


#include <gtest/gtest.h>

namespace qvn {
namespace {

struct BadQueryCase {
    std::string name;
    QueryParameters parameters;
    std::string message;
};

class RefusedListQuery : public testing::TestWithParam<BadQueryCase> {};

TEST_P(RefusedListQuery, NamesWhatIsWrong) {
    try {
        parseTestListQuery(GetParam().parameters);
        FAIL() << "accepted";
    } catch (const BadQuery& bad) {
        // The whole message is compared, so a change of wording in the parser needs the same
        // change in the table.
        EXPECT_EQ(std::string(bad.what()), GetParam().message);
    }
}

// Several rows sit just past a limit: 0 and 201 around the range 1 to 200, and 65 characters where
// 64 are allowed. "12a" shows that digits followed by something else are refused, not cut short.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedListQuery,
    testing::Values(BadQueryCase{"UnknownKey", {{"colour", "red"}}, "unknown filter 'colour'"},
                    BadQueryCase{"KeyTwice", {{"batch", "K12"}, {"batch", "K13"}}, "'batch' is given more than once"},
                    BadQueryCase{"NotADate", {{"since", "yesterday"}},
                                 "'since' wants a date like 2026-12-24 or a time like 2026-12-24T08:15"},
                    BadQueryCase{"NotAVerdict", {{"verdict", "maybe"}}, "'verdict' is one of PASS, FAIL, NO DATA, NOT JUDGED"},
                    BadQueryCase{"PageTooLarge", {{"limit", "201"}}, "'limit' wants a whole number from 1 to 200"},
                    BadQueryCase{"PageOfNone", {{"limit", "0"}}, "'limit' wants a whole number from 1 to 200"},
                    BadQueryCase{"BeforeNotANumber", {{"before", "12a"}},
                                 "'before' wants a whole number from 1 to 9223372036854775807"},
                    BadQueryCase{"ValueTooLong", {{"batch", std::string(65, 'K')}},
                                 "'batch' is longer than 64 characters"}),
    [](const auto& info) { return info.param.name; });

TEST(TestListQuery, TakesEveryFilterAndLeavesEmptyOnesOut) {
    const TestListQuery query = parseTestListQuery({{"since", "2026-12-01"},
                                                    {"until", ""},
                                                    {"batch", "K12"},
                                                    {"product", "pt7"},
                                                    {"coater", "45"},
                                                    {"station", "line-1"},
                                                    {"verdict", "no data"},
                                                    {"before", "120"},
                                                    {"limit", "20"}});
    EXPECT_TRUE(query.selection.sinceTime);
    // An empty value, as a form sends for a field left blank, counts as not given: no time is set,
    // and until is missing from the text below.
    EXPECT_FALSE(query.selection.untilTime);
    // The verdict is matched without regard to case and kept in capitals, while product stays
    // "pt7" as typed.
    EXPECT_EQ(query.selection.verdict, "NO DATA");
    EXPECT_EQ(query.before, 120);
    EXPECT_EQ(query.pageSize, 20);
    // The filters come out in a fixed order. before and limit are not part of the selection, so a
    // page link has to add its own.
    EXPECT_EQ(selectionQuery(query.selection),
              "since=2026-12-01&batch=K12&product=pt7&coater=45&station=line-1&verdict=NO%20DATA");
}

TEST(TestListQuery, WithoutParametersIsTheNewestPage) {
    const TestListQuery query = parseTestListQuery({});
    // 0 stands for no starting point. It can't clash with a typed value, because before is refused
    // below 1.
    EXPECT_EQ(query.before, 0);
    EXPECT_EQ(query.pageSize, DefaultPageSize);
    EXPECT_EQ(selectionQuery(query.selection), "");
}

TEST(TrendQuery, DefaultsToTheSignalToNoiseRatioAndRefusesAnUnknownFigure) {
    const TrendQuery query = parseTrendQuery({{"product", "PT7"}});
    EXPECT_EQ(query.figure, "sn_ratio");
    EXPECT_EQ(query.points, DefaultTrendPoints);
    EXPECT_EQ(parseTrendQuery({{"figure", "fr_1kHz"}, {"points", "50"}}).points, 50);
    EXPECT_THROW(parseTrendQuery({{"figure", "colour"}}), BadQuery);
    // A single point is refused, although the number itself is well formed.
    EXPECT_THROW(parseTrendQuery({{"points", "1"}}), BadQuery);
    // before is known to the list but not to the trend, so the same key is accepted by one parser
    // and refused by the other.
    EXPECT_THROW(parseTrendQuery({{"before", "3"}}), BadQuery);
}

// The whole text must be digits and the value at least 1: "0" fails on its value, "3x" on its last
// character.
TEST(RecordNumber, IsDigitsFromOne) {
    EXPECT_EQ(parseRecordNumber("17"), 17);
    EXPECT_FALSE(parseRecordNumber("0"));
    EXPECT_FALSE(parseRecordNumber("-3"));
    EXPECT_FALSE(parseRecordNumber("3x"));
    EXPECT_FALSE(parseRecordNumber(""));
}

} // namespace
} // namespace qvn
