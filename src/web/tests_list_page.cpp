/*
 * Builds the HTML of the stored-test list from a query and a search result the caller already
 * holds. testsListPage puts the search form first, filled in from the query, then the count with
 * its CSV and JSON links, then the table and the paging links. The heading and paging links are
 * rebuilt from the query through searchOrderQuery, so the address alone carries the filters and
 * the order from one request to the next.
 */
#include "web/tests_list_page.h"

#include "web/html_text.h"
#include "web/page_layout.h"
#include "web/test_json.h"
#include "web/test_summary_queries.h"
#include "web/web_query.h"

namespace qvn {

namespace {

// Only the value is escaped. The name, label and type enter the markup as they stand, so callers
// pass literals.
std::string field(const char* name, const char* label, const std::string& value, const char* type = "text") {
    return std::string("<label>") + label + " <input type=\"" + type + "\" name=\"" + name + "\" value=\"" +
           escapeHtml(value) + "\" maxlength=\"64\"></label>\n";
}

// The options carry no value attribute, so the browser sends their text. A chosen text that equals
// none of VerdictChoices selects nothing, and the browser then shows the first option, "any".
std::string verdictField(const std::string& chosen) {
    std::string html = "<label>Verdict <select name=\"verdict\"><option value=\"\">any</option>";
    for (const char* verdict : VerdictChoices)
        html += std::string("<option") + (chosen == verdict ? " selected" : "") + ">" + verdict + "</option>";
    return html + "</select></label>\n";
}

std::string benchField(BenchChoice chosen) {
    const auto option = [&](BenchChoice choice, const char* value, const char* text) {
        return std::string("<option value=\"") + value + "\"" + (chosen == choice ? " selected" : "") + ">" + text +
               "</option>";
    };
    return "<label>Bench <select name=\"bus\">" + option(BenchChoice::Any, "", "any") +
           option(BenchChoice::Real, "real", "real instruments") +
           option(BenchChoice::Simulated, "simulated", "simulated") + "</select></label>\n";
}

std::string matchField(TextMatch match) {
    return std::string("<label>Texts <select name=\"match\"><option value=\"prefix\"") +
           (match == TextMatch::Prefix ? " selected" : "") + ">begin with</option><option value=\"contains\"" +
           (match == TextMatch::Contains ? " selected" : "") + ">contain</option></select></label>\n";
}

// The cells must keep the order of the headings in testsListPage: record, stored, station, the
// five identification values, verdict, why. A column added or moved here has to change there too.
std::string testRow(const TestSummary& test) {
    const HeaderFile& id = test.identification;
    const std::string link = "<a href=\"" + testPagePath(test.record) + "\">";
    std::string row = "<tr data-record=\"" + std::to_string(test.record) + "\"" +
                      (test.verdict == Verdict::Fail ? " class=\"failed\"" : "") + ">";
    row += "<td class=\"num\">" + link + std::to_string(test.record) + "</a></td>";
    row += "<td>" + storedTimeHtml(test.storedAt) + "</td>";
    row += "<td>" + escapeHtml(test.station) + "</td>";
    for (const std::string* value : {&id.oxideBatch, &id.productType, &id.coater, &id.rollNumber, &id.operatorName})
        row += "<td>" + escapeHtml(*value) + "</td>";
    row += "<td>" + verdictBadge(test.verdict);
    // The bench is optional and is tested before it is read; a test without one gets no tag.
    if (test.bench && simulatedBench(*test.bench))
        row += " <span class=\"simulated-tag\">" + escapeHtml(simulatedMark(*test.bench)) + "</span>";
    row += "</td>";
    row += "<td class=\"why\">" + escapeHtml(whyText(test)) + "</td></tr>\n";
    return row;
}

// A column's heading, a link that sorts by it (again: the other way round).
std::string heading(const TestSearchQuery& query, TestOrder order, const char* key, const char* label) {
    // The copy keeps the filters, so sorting does not widen the search.
    TestSearchQuery sorted = query;
    sorted.order = order;
    // The column already sorted by turns round; another one starts ascending, except Stored, which
    // starts with the newest. Sorted by roll ascending, the Roll heading links to descending,
    // Station to ascending and Stored to descending.
    sorted.ascending = query.order == order ? !query.ascending : order != TestOrder::Stored;
    // This tells how the rows stand now, not what a click on the link would do.
    const char* state = query.order != order ? "none" : query.ascending ? "ascending" : "descending";
    return std::string("<th aria-sort=\"") + state + "\" data-sort=\"" + key + "\"><a href=\"" +
           escapeHtml(testsListPath(searchOrderQuery(sorted))) + "\">" + label + "</a></th>";
}

std::string searchForm(const TestSearchQuery& query) {
    std::string html = "<form class=\"filters\" method=\"get\" action=\"/tests\">\n";
    html += field("roll", "Roll", query.roll) + field("operator", "Operator", query.operatorName);
    html += selectionFields(query.selection) + matchField(query.match) + benchField(query.bench);
    // No visible field sets the cause, so a hidden one carries it along; without it, pressing
    // Search would drop the cause from the query.
    if (query.cause) html += "<input type=\"hidden\" name=\"cause\" value=\"" + escapeHtml(causeKey(*query.cause)) + "\">\n";
    html += "<button type=\"submit\">Search</button> <a href=\"/tests\">Clear</a>\n</form>\n";
    return html;
}

} // namespace

// The query is appended as given: the caller encodes it, leaves out the "?", and escapes the
// result before putting it into an attribute.
std::string testsListPath(const std::string& query) { return "/tests" + (query.empty() ? "" : "?" + query); }

// A date input takes only values such as 2026-12-24; the browser shows the field blank for other
// text.
std::string selectionFields(const TestSelection& s) {
    return field("since", "From", s.since, "date") + field("until", "To", s.until, "date") +
           field("batch", "Oxide batch", s.batch) + field("product", "Product type", s.product) +
           field("coater", "Coater", s.coater) + field("station", "Station", s.station) + verdictField(s.verdict);
}

std::string testsListPage(const TestSearchQuery& query, const TestSearchResult& result) {
    std::string body = "<h1>Stored tests</h1>\n" + searchForm(query);
    const std::string ordered = searchOrderQuery(query);
    // The position and page size join the filters here because the CSV and JSON links must give
    // the rows on this page, not the first ones. The "&" is added only after earlier text:
    // "batch=K12" with before 500 gives "batch=K12&before=500", and an empty start gives
    // "before=500".
    std::string shown = ordered;
    if (query.before > 0) shown += (shown.empty() ? "" : "&") + std::string("before=") + std::to_string(query.before);
    if (query.offset > 0) shown += (shown.empty() ? "" : "&") + std::string("offset=") + std::to_string(query.offset);
    if (query.pageSize != DefaultPageSize)
        shown += (shown.empty() ? "" : "&") + std::string("limit=") + std::to_string(query.pageSize);
    const std::string suffix = shown.empty() ? "" : "?" + shown;
    // When the result is cut, the count holds only for the newest LargestSearch tests, and the
    // sentence says so.
    body += "<p class=\"count\"><span id=\"matching\">" + std::to_string(result.matching) + "</span> " +
            (result.matching == 1 ? "test matches" : "tests match") +
            (result.cut ? " among the newest " + std::to_string(LargestSearch) + " stored" : "") +
            ". <a href=\"/tests.csv" + escapeHtml(suffix) + "\">CSV</a> <a href=\"/tests.json" + escapeHtml(suffix) +
            "\">JSON</a> of the rows shown. <span class=\"refresh\" id=\"refresh\" data-newest=\"" + std::to_string(result.newest) + "\"></span></p>\n";
    if (result.tests.empty()) {
        body += "<p class=\"empty\">No stored test matches these filters.</p>\n";
    } else {
        // Record numbers follow the stored times: the Stored column sorts both.
        body += "<table class=\"tests\">\n<thead><tr><th data-sort=\"record\">Record</th>" +
                heading(query, TestOrder::Stored, "stored", "Stored") +
                heading(query, TestOrder::Station, "station", "Station") +
                heading(query, TestOrder::Batch, "batch", "Oxide batch") +
                heading(query, TestOrder::Product, "product", "Product") +
                heading(query, TestOrder::Coater, "coater", "Coater") + heading(query, TestOrder::Roll, "roll", "Roll") +
                heading(query, TestOrder::Operator, "operator", "Operator") +
                heading(query, TestOrder::Verdict, "verdict", "Verdict") + heading(query, TestOrder::Why, "why", "Why") +
                "</tr></thead>\n<tbody>\n";
        for (const TestSummary& test : result.tests) body += testRow(test);
        body += "</tbody>\n</table>\n";
    }
    body += "<nav class=\"paging\">";
    // This goes back to the first page with the same filters and order, by leaving out before and
    // offset.
    if (query.before > 0 || query.offset > 0) body += "<a href=\"" + escapeHtml(testsListPath(ordered)) + "\">Newest</a>";
    // The check for an empty page guards back() below, which is undefined on an empty vector.
    if (result.more && !result.tests.empty()) {
        // Newest first, the next page is the tests below the last shown: new tests do not shift it.
        const bool newestFirst = query.order == TestOrder::Stored && !query.ascending;
        // If the last row shown is record 412, the link asks for before=412. In another order a
        // record number says nothing about the position, so rows are counted instead: offset 0
        // with a page size of 50 gives offset=50.
        const std::string next = newestFirst ? "before=" + std::to_string(result.tests.back().record)
                                             : "offset=" + std::to_string(query.offset + query.pageSize);
        body += "<a rel=\"next\" href=\"" + escapeHtml(testsListPath((ordered.empty() ? "" : ordered + "&") + next)) +
                "\">" + (newestFirst ? "Older tests" : "Next page") + "</a>";
    }
    body += "</nav>\n";
    return htmlPage({PageName::Tests, "Stored tests", body, "<script src=\"/static/refresh.js\" defer></script>\n"});
}

} // namespace qvn
