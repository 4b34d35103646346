/*
 * Builds the start page as one HTML string from figures already gathered: the charts are SVG with
 * coordinates computed here, the tables are plain rows, and overviewPage joins them under the
 * filter form. Links to the list go through listLink, which copies the period's filters and may
 * add one more field, so a bar or row opens the list with the filters the page was shown with. No
 * state is kept between calls. The helpers escape archive text where they put it into markup,
 * because the page frame inserts the finished body unchanged.
 */
#include "web/overview_page.h"

#include "verdict/verdict_text.h"
#include "web/html_text.h"
#include "web/page_layout.h"
#include "web/test_json.h"
#include "web/test_summary_queries.h"
#include "web/tests_list_page.h"
#include "web/web_query.h"

#include <algorithm>
#include <cstdio>

namespace qvn {

namespace {

// Chart sizes are units of the SVG's viewBox, not screen pixels; the drawing scales as a whole, so
// margins and text offsets below are in the same units.
constexpr int ChartWidth = 900;
constexpr int DayChartHeight = 220;
constexpr int ParetoRowHeight = 22;
// Labels are right-aligned to end 6 units before this edge, where the bars start; a label wider
// than the space runs out of the drawing on the left.
constexpr int ParetoLabelWidth = 330;
// Rows of a group's table: the ones with most tests; the list has the rest.
constexpr size_t MostGroupRows = 20;

// One decimal is enough for coordinates and percentages alike: 122.857 becomes "122.9". The result
// is cut, not overrun, if it ever exceeds the buffer.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The list of the period's tests with one more search field.
std::string listLink(const TestSelection& period, const char* key, const std::string& value) {
    TestSearchQuery query;
    // The filters are copied one by one, so a filter added to the selection has to be added here
    // too, or the links would open a wider list than the page counted.
    query.selection.since = period.since;
    query.selection.until = period.until;
    query.selection.batch = period.batch;
    query.selection.product = period.product;
    query.selection.coater = period.coater;
    query.selection.station = period.station;
    query.selection.verdict = period.verdict;
    std::string text = searchFiltersQuery(query);
    // A null key adds nothing, as for the link on the period's total. A value is encoded because
    // it may hold "&" or blanks, and the joining "&" is left out when no filter comes before it.
    if (key) text += (text.empty() ? "" : "&") + std::string(key) + "=" + encodeQueryValue(value);
    return testsListPath(text);
}

// Draws a bar for each day, stacked from passed, failed and the rest, all on one scale set by the
// busiest day; no days give no chart.
std::string dayChart(const std::vector<YieldCount>& days) {
    if (days.empty()) return {};
    // Starting at 1 keeps the divisions below defined when every day of the period has zero tests.
    int most = 1;
    for (const YieldCount& d : days) most = std::max(most, d.tests);
    // The 40 units at the left hold the scale's numbers. Seven days share the other 860, so each
    // slot is about 122.9 wide and its bar 3 less.
    const double slot = static_cast<double>(ChartWidth - 40) / static_cast<double>(days.size());
    // Of the 40 units taken from the height, 10 stay above the bars and 30 below for the dates,
    // which puts the base line at y = 190.
    const double plot = DayChartHeight - 40;
    std::string svg = "<svg class=\"chart day-chart\" viewBox=\"0 0 " + std::to_string(ChartWidth) + " " +
                      std::to_string(DayChartHeight) +
                      "\" role=\"img\" aria-label=\"Tests a day: passed and failed\">\n";
    svg += "<line class=\"axis\" x1=\"36\" y1=\"" + number(plot + 10) + "\" x2=\"" + std::to_string(ChartWidth) +
           "\" y2=\"" + number(plot + 10) + "\"/>\n";
    svg += "<text class=\"tick\" x=\"32\" y=\"14\" text-anchor=\"end\">" + std::to_string(most) + "</text>\n";
    svg += "<text class=\"tick\" x=\"32\" y=\"" + number(plot + 10) + "\" text-anchor=\"end\">0</text>\n";
    for (size_t k = 0; k < days.size(); ++k) {
        const YieldCount& d = days[k];
        const double x = 40 + static_cast<double>(k) * slot;
        // With several hundred days a slot may shrink below 3 units; the minimum keeps the bar's
        // width positive and visible.
        const double w = std::max(slot - 3, 1.0);
        // With 20 tests on the busiest day, a day of 20 with 15 passed and 4 failed gets heights
        // of 135, 36 and 9, which together fill the 180 units.
        const double passH = plot * d.passed / most, failH = plot * d.failed / most;
        const double otherH = plot * (d.tests - d.passed - d.failed) / most;
        double y = plot + 10;
        svg += "<g><title>" + escapeHtml(d.key) + ": " + std::to_string(d.tests) + " tests, " +
               std::to_string(d.passed) + " passed, " + std::to_string(d.failed) + " failed, yield " + yieldText(d) +
               "</title>";
        // SVG's y grows downwards, so each part first moves y up by its height and is drawn from
        // there: in that example at 55, then 19, then 10. The order here is the stacking order,
        // and empty parts are skipped.
        for (const auto& [height, kind] : {std::pair{passH, "pass"}, std::pair{failH, "fail"}, std::pair{otherH, "other"}}) {
            if (height <= 0) continue;
            y -= height;
            svg += "<rect class=\"bar-" + std::string(kind) + "\" x=\"" + number(x) + "\" y=\"" + number(y) +
                   "\" width=\"" + number(w) + "\" height=\"" + number(height) + "\"/>";
        }
        svg += "</g>\n";
        // A date under every seventh day, and under the last when it is not too near the one before.
        if (k % 7 == 0 || (k + 1 == days.size() && k % 7 >= 3))
            svg += "<text class=\"tick\" x=\"" + number(x + w / 2) + "\" y=\"" + number(plot + 26) +
                   "\" text-anchor=\"middle\">" + escapeHtml(d.key.substr(5)) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg + "<p class=\"key\"><span class=\"swatch bar-pass\"></span>passed <span class=\"swatch bar-fail\"></span>failed "
                 "<span class=\"swatch bar-other\"></span>no data or not judged</p>\n";
}

// Serves both kinds of table: with a key, rows are groups and link to the list with that field
// added; with a null key, rows are days and link to a list of that day.
std::string yieldTable(const char* cssClass, const char* heading, const std::vector<YieldCount>& counts,
                       const TestSelection& period, const char* key) {
    std::string html = std::string("<table class=\"yield ") + cssClass + "\">\n<thead><tr><th>" + heading +
                       "</th><th class=\"num\">Tests</th><th class=\"num\">Passed</th><th class=\"num\">Failed</th>"
                       "<th class=\"num\">Yield</th></tr></thead>\n<tbody>\n";
    const bool day = key == nullptr; // a day a row, every day
    // The cut keeps the front of the vector, so it relies on groups arriving with the most tests
    // first. Of 23 batches, 20 are shown and the note below says 3 more.
    const size_t shown = day ? counts.size() : std::min(counts.size(), MostGroupRows);
    for (size_t k = 0; k < shown; ++k) {
        const YieldCount& c = counts[k];
        TestSelection dayPeriod = period;
        std::string href;
        if (!day) {
            href = listLink(period, key, c.key);
        } else {
            // Setting both ends to the row's own day narrows the period to it, while the copied
            // station, product and other filters stay in force.
            dayPeriod.since = c.key;
            dayPeriod.until = c.key;
            href = listLink(dayPeriod, nullptr, "");
        }
        html += "<tr><td><a href=\"" + escapeHtml(href) + "\">" + escapeHtml(c.key.empty() ? "(none)" : c.key) +
                "</a></td><td class=\"num\">" + std::to_string(c.tests) + "</td><td class=\"num\">" +
                std::to_string(c.passed) + "</td><td class=\"num\">" + std::to_string(c.failed) +
                "</td><td class=\"num\">" + yieldText(c) + "</td></tr>\n";
    }
    html += "</tbody>\n</table>\n";
    if (shown < counts.size())
        html += "<p class=\"note\">and " + std::to_string(counts.size() - shown) + " more, each with fewer tests</p>\n";
    return html;
}

// Draws a horizontal bar for each failing cause, each wrapped in a link to the tests of the period
// that failed on it.
std::string pareto(const std::vector<ParetoBar>& bars, const TestSelection& period) {
    if (bars.empty()) return "<p class=\"empty\">No test of the period failed.</p>\n";
    // The first bar sets the scale, so the bars must come sorted with the most tests first and
    // with at least one test; a larger bar further down would overrun the drawing.
    const int most = bars.front().tests;
    const int height = static_cast<int>(bars.size()) * ParetoRowHeight + 10;
    // The 50 units kept free at the right leave room for the count written after the longest bar,
    // so bars can be up to 520 wide.
    const double room = ChartWidth - ParetoLabelWidth - 50;
    std::string svg = "<svg class=\"chart pareto\" viewBox=\"0 0 " + std::to_string(ChartWidth) + " " +
                      std::to_string(height) + "\" role=\"img\" aria-label=\"Failing rows, most first\">\n";
    for (size_t k = 0; k < bars.size(); ++k) {
        const ParetoBar& bar = bars[k];
        const double y = 5 + static_cast<double>(k) * ParetoRowHeight;
        // A cause with 40 tests against a largest of 80 gets 260 units; one with 1 against 1000
        // would get about half a unit, so 2 is the minimum that stays visible.
        const double w = std::max(room * bar.tests / most, 2.0);
        const std::string label = causeLabel(bar.cause);
        // The link carries the cause's key, while the visible text uses its label.
        svg += "<a class=\"pareto-bar\" href=\"" + escapeHtml(listLink(period, "cause", causeKey(bar.cause))) +
               "\" data-measurement=\"" + escapeHtml(std::string(measurementName(bar.cause.measurement))) + "\" data-label=\"" +
               escapeHtml(bar.cause.label) + "\" data-tests=\"" + std::to_string(bar.tests) + "\"><title>" +
               escapeHtml(label) + ": " + std::to_string(bar.tests) + " tests</title>";
        svg += "<text class=\"label\" x=\"" + std::to_string(ParetoLabelWidth - 6) + "\" y=\"" + number(y + 15) +
               "\" text-anchor=\"end\">" + escapeHtml(label) + "</text>";
        svg += "<rect class=\"bar-fail\" x=\"" + std::to_string(ParetoLabelWidth) + "\" y=\"" + number(y + 2) +
               "\" width=\"" + number(w) + "\" height=\"" + std::to_string(ParetoRowHeight - 5) + "\"/>";
        svg += "<text class=\"tick\" x=\"" + number(ParetoLabelWidth + w + 6) + "\" y=\"" + number(y + 15) + "\">" +
               std::to_string(bar.tests) + "</text></a>\n";
    }
    return svg + "</svg>\n";
}

// Rows keep the order they are given in; nothing is sorted or cut here.
std::string lastFailures(const std::vector<TestSummary>& tests) {
    if (tests.empty()) return "<p class=\"empty\">No failures in the period.</p>\n";
    std::string html = "<table class=\"tests last-failures\">\n<thead><tr><th>Record</th><th>Stored</th><th>Station</th>"
                       "<th>Roll</th><th>Why</th></tr></thead>\n<tbody>\n";
    for (const TestSummary& t : tests)
        html += "<tr class=\"failed\" data-record=\"" + std::to_string(t.record) + "\"><td class=\"num\"><a href=\"" +
                testPagePath(t.record) + "\">" + std::to_string(t.record) + "</a></td><td>" +
                storedTimeHtml(t.storedAt) + "</td><td>" + escapeHtml(t.station) + "</td><td>" +
                escapeHtml(rollName(t.identification)) + "</td><td class=\"why\">" + escapeHtml(whyText(t)) +
                "</td></tr>\n";
    return html + "</tbody>\n</table>\n";
}

} // namespace

std::string yieldText(const YieldCount& c) {
    if (c.tests == 0) return "\xE2\x80\x93";
    // The share is of all tests, including those without data or not judged: 8 passed, 1 failed
    // and 1 not judged give 80.0%. The 100.0 makes the division a floating-point one.
    return number(100.0 * c.passed / c.tests) + "%";
}

std::string overviewPage(const OverviewQuery& query, const Overview& overview) {
    const TestSelection& period = query.selection;
    std::string body = "<h1>Overview</h1>\n<form class=\"filters\" method=\"get\" action=\"/\">\n" +
                       selectionFields(period) +
                       "<button type=\"submit\">Show</button> <a href=\"/\">Last " + std::to_string(OverviewDays) +
                       " days</a>\n</form>\n";
    // The period's yield is summed from the station rows, which works as long as each test is
    // counted under exactly one station; the number of tests shown beside it comes from the
    // overview itself.
    YieldCount all{"all"};
    for (const YieldCount& d : overview.stations) {
        all.tests += d.tests;
        all.passed += d.passed;
        all.failed += d.failed;
    }
    body += "<p class=\"count\"><a href=\"" + escapeHtml(listLink(period, nullptr, "")) + "\"><span id=\"period-tests\">" +
            std::to_string(overview.tests) + "</span> tests</a> from " + escapeHtml(period.since) + " to " +
            escapeHtml(period.until) + ", yield " + yieldText(all) +
            (overview.cut ? " (of the newest " + std::to_string(LargestSearch) + " stored)" : "") +
            ". <span class=\"refresh\" id=\"refresh\" data-newest=\"" + std::to_string(overview.newest) + "\"></span></p>\n";
    // The chart and the folded table are fed by the same days, so the exact figures behind a bar
    // can be read below it.
    body += "<section class=\"days\"><h2>Yield a day</h2>\n" + dayChart(overview.days) +
            "<details class=\"day-table\"><summary>Each day</summary>\n" +
            yieldTable("by-day", "Day", overview.days, period, nullptr) + "</details>\n</section>\n";
    body += "<section class=\"pareto-block\"><h2>Failing rows, most first</h2>\n" + pareto(overview.pareto, period) +
            "</section>\n";
    body += "<section class=\"last\"><h2>Last failures</h2>\n" + lastFailures(overview.lastFailures) + "</section>\n";
    body += "<section class=\"groups\">\n";
    // The last argument is both the switch to a group table and the search field put in each row's
    // link, so it has to be a name that the list's query understands.
    body += "<div><h2>By station</h2>\n" + yieldTable("by-station", "Station", overview.stations, period, "station") + "</div>\n";
    body += "<div><h2>By product</h2>\n" + yieldTable("by-product", "Product", overview.products, period, "product") + "</div>\n";
    body += "<div><h2>By oxide batch</h2>\n" + yieldTable("by-batch", "Oxide batch", overview.batches, period, "batch") + "</div>\n";
    body += "<div><h2>By coater</h2>\n" + yieldTable("by-coater", "Coater", overview.coaters, period, "coater") + "</div>\n";
    body += "</section>\n";
    return htmlPage({PageName::Overview, "Overview", body, "<script src=\"/static/refresh.js\" defer></script>\n"});
}

} // namespace qvn
