// The pages escape every typed value and keep the filters in their links.
#include "measurement/roll_test_reading.h"
#include "web/overview_page.h"
#include "web/test_page.h"
#include "web/test_summary_queries.h"
#include "web/tests_list_page.h"
#include "web/trends_page.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Escaped is Hostile as it has to appear in a page, so counting Escaped shows that the value was
// printed and not merely dropped.
constexpr const char* Hostile = "<script>alert(1)</script>";
constexpr const char* Escaped = "&lt;script&gt;alert(1)&lt;/script&gt;";

// A failed test with markup in each place where a page prints a typed value: quotes in the
// station, tags in the operator, the master's header, a failing row and a figure.
StoredTest hostileTest() {
    StoredTest test;
    test.recordNumber = 42;
    test.station = "line-\"3\"";
    test.storedAt = "2026-12-24T07:15:03.123Z";
    // The header is read by position, one value a line. The hostile text stands on the last line,
    // the operator's; the master's markup is on the third line, where this test has K12.
    test.value.test.identification = identificationOf(parseHeaderText(
        std::string("Ja02/80\n02:03\nK12\nPT7\n12\n3\n0.0014\n44\n45\n2400\n07\n") + Hostile + "\n"));
    test.identificationInFull = true;
    test.value.master.identification = identificationOf(parseHeaderText("Ja01/80\n00:00\n<b>M</b>\n"));
    test.masterStored = true;
    TestVerdict verdict = notJudged();
    verdict.verdict = Verdict::Fail;
    verdict.measurements[0] = {TestKind::FrequencyResponse, Verdict::Fail,
                               {{TestKind::FrequencyResponse, 9, Hostile, "-2.7", "dB", "-1.4", "\u00b11.0"}}};
    test.value.storedVerdict = verdict;
    test.figures = {{"frequency response", {{"fr_1kHz", "@1kHz", "<i>", "&"}}}};
    return test;
}

// Moves on by one character after each find, so overlapping finds count too: "aa" is in "aaa"
// twice.
size_t count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(WebPages, TheTestPageEscapesIdentificationVerdictAndFigures) {
    const std::string page = testPage(hostileTest());
    // Searched without the closing bracket, so a script tag with attributes would be caught as
    // well. This page has no script of its own, unlike the list, the trends and the overview,
    // where the tags are counted.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<b>M"), std::string::npos);
    EXPECT_EQ(count(page, Escaped), 2u) << "operator and failing row";
    EXPECT_NE(page.find("<span class=\"verdict verdict-fail\">FAIL</span>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;M&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page.find("line-&quot;3&quot;"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"num\">&lt;i&gt;</td><td class=\"num\">&amp;</td>"), std::string::npos);
    EXPECT_NE(page.find("<img src=\"/tests/42/charts/6.png\""), std::string::npos);
    EXPECT_NE(page.find("href=\"/tests/42/export.json\""), std::string::npos);
    EXPECT_NE(page.find("href=\"/tests/42/report.pdf\""), std::string::npos);
}

TEST(WebPages, TheListEscapesTypedValuesAndFiltersAndPagesWithThem) {
    TestSearchQuery query;
    // The quote and bracket would close the value attribute of the filter's input if they were
    // printed raw.
    query.selection.batch = "\"><x>";
    query.selection.verdict = "NO DATA";
    query.before = 90;
    // The closing true says that older tests follow, and it brings the link to them.
    const std::string page = testsListPage(query, {{summaryOf(hostileTest())}, 1, true});
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(count(page, "<script"), 1u) << "only the view's own script file";
    EXPECT_EQ(page.find("<x>"), std::string::npos);
    EXPECT_NE(page.find(std::string("<td>") + Escaped + "</td>"), std::string::npos);
    EXPECT_NE(page.find("name=\"batch\" value=\"&quot;&gt;&lt;x&gt;\""), std::string::npos);
    EXPECT_NE(page.find("<option selected>NO DATA</option>"), std::string::npos);
    // The link is escaped twice over: percent encoding for the query, then &amp; for the
    // attribute. Its before is 42, the last record on this page, and replaces the 90 that was
    // asked for. The link to the newest keeps the filters and drops before.
    EXPECT_NE(page.find("href=\"/tests?batch=%22%3E%3Cx%3E&amp;verdict=NO%20DATA&amp;before=42\">Older tests"),
              std::string::npos);
    EXPECT_NE(page.find("href=\"/tests?batch=%22%3E%3Cx%3E&amp;verdict=NO%20DATA\">Newest"), std::string::npos);
}

TEST(WebPages, TheLastPageHasNoLinkToOlderTests) {
    EXPECT_EQ(testsListPage({}, {{summaryOf(hostileTest())}, 1, false}).find("Older tests"), std::string::npos);
    // No tests at all still gives a page, with a sentence in place of rows.
    EXPECT_NE(testsListPage({}, {}).find("No stored test matches these filters."), std::string::npos);
}

TEST(WebPages, AStationNameThatIsNoUtf8ReachesNoPageRaw) {
    StoredTest test = hostileTest();
    // FF occurs nowhere in UTF-8, and C3 opens a two-byte character that never gets its second
    // byte. Each of the two is replaced by its own U+FFFD, which is EF BF BD in bytes.
    test.station = "line-\xFF\xC3";
    const std::string replaced = "line-\xEF\xBF\xBD\xEF\xBF\xBD";
    for (const std::string& page : {testPage(test), testsListPage({}, {{summaryOf(test)}, 1, false})}) {
        EXPECT_EQ(page.find("\xFF"), std::string::npos);
        EXPECT_NE(page.find(replaced), std::string::npos);
    }
}

TEST(WebPages, TheTrendsTableMarksThePointsOutsideTheLimits) {
    TrendQuery query;
    query.figure = "sn_ratio";
    query.points = 200;
    query.selection.product = "<PT7>";
    // Against limits of 68 and 74 the value 70 is inside and 80 is outside, so exactly one row is
    // marked. The hostile name stands on the marked row.
    const std::vector<TrendPoint> points = {{1, "2026-12-24T07:15:03.123Z", "K124507", 70.0},
                                            {2, "2026-12-24T07:16:03.123Z", Hostile, 80.0}};
    const ControlLimits limits{.mean = 71, .sigma = 1, .lower = 68, .upper = 74};
    const std::string page = trendsPage(query, points, limits);
    EXPECT_EQ(count(page, "<tr class=\"outside\">"), 1u);
    EXPECT_NE(page.find(Escaped), std::string::npos);
    EXPECT_EQ(page.find("<PT7>"), std::string::npos);
    // The address the script reads its series from carries the same figure, filter and number of
    // points as the page.
    EXPECT_NE(page.find("data-series=\"/api/trend?figure=sn_ratio&amp;product=%3CPT7%3E&amp;points=200\""),
              std::string::npos);
    EXPECT_NE(page.find("<script src=\"/static/trends.js\" defer></script>"), std::string::npos);
    EXPECT_EQ(count(page, "<script"), 2u) << "only the view's own script files";
}

TEST(WebPages, TheOverviewEscapesTypedValuesAndLinksEachParetoBarToItsTests) {
    OverviewQuery query;
    query.selection.since = "2026-12-01";
    query.selection.until = "2026-12-31";
    query.selection.station = "<b>";
    Overview overview;
    overview.tests = 1;
    // One test, none passed, one failed: that is the 0.0% looked for at the end, which differs
    // from the dash of a day without tests.
    overview.days = {{"2026-12-24", 1, 0, 1}};
    overview.stations = {{Hostile, 1, 0, 1}};
    overview.pareto = {{{TestKind::FrequencyResponse, "16.5kHz"}, 1}};
    overview.lastFailures = {summaryOf(hostileTest())};
    const std::string page = overviewPage(query, overview);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(count(page, "<script"), 1u) << "only the view's own script file";
    EXPECT_NE(page.find(std::string(">") + Escaped + "</a>"), std::string::npos) << "the station's row";
    // A bar's link keeps the period and station of the overview and adds the cause, so the list it
    // opens holds the tests that were counted.
    EXPECT_NE(page.find("href=\"/tests?since=2026-12-01&amp;until=2026-12-31&amp;station=%3Cb%3E&amp;cause=fr_16.5kHz\""),
              std::string::npos);
    EXPECT_NE(page.find("frequency response at " + std::string(Escaped)), std::string::npos) << "why, escaped";
    EXPECT_NE(page.find("<td class=\"num\">0.0%</td>"), std::string::npos);
}

TEST(WebPages, TheTrendsTableNamesTheWesternElectricRuleAtEachFlaggedPoint) {
    TrendQuery query;
    query.figure = "sn_ratio";
    query.points = 200;
    std::vector<TrendPoint> points;
    // 71.5 is half a sigma above the mean of 71, too near to break any rule except the run on one
    // side. 75.0 is four sigma above and so beyond the upper limit of 74.
    for (int64_t r = 1; r <= 9; ++r) points.push_back({r, "2026-12-24T07:15:03.123Z", "K124507", 71.5});
    points.push_back({10, "2026-12-24T07:25:03.123Z", "K124507", 75.0});
    const ControlLimits limits{.mean = 71, .sigma = 1, .lower = 68, .upper = 74};
    const std::string page = trendsPage(query, points, limits);
    // A run is flagged from its eighth point on and at each further point, here 8, 9 and 10. The
    // seventh, rules[6], has none yet, and the tenth breaks two rules, listed with the three sigma
    // one first.
    EXPECT_EQ(count(page, "WE4 eight in a row on one side"), 3u) << "the 8th, 9th and 10th point above the mean";
    EXPECT_EQ(count(page, "WE1 one point beyond 3σ"), 1u);
    const auto rules = pointRules(points, limits);
    EXPECT_TRUE(rules[6].empty());
    EXPECT_EQ(rules[9], (std::vector{WesternElectricRule::BeyondThreeSigma, WesternElectricRule::EightOnOneSide}));
}

} // namespace
} // namespace qvn
