#include "web/tests_list_page.h"

#include "web/html_text.h"
#include "web/page_layout.h"
#include "web/test_json.h"
#include "web/web_query.h"

namespace qvn {

namespace {

std::string field(const char* name, const char* label, const std::string& value, const char* type = "text") {
    return std::string("<label>") + label + " <input type=\"" + type + "\" name=\"" + name + "\" value=\"" +
           escapeHtml(value) + "\" maxlength=\"64\"></label>\n";
}

std::string verdictField(const std::string& chosen) {
    std::string html = "<label>Verdict <select name=\"verdict\"><option value=\"\">any</option>";
    for (const char* verdict : VerdictChoices)
        html += std::string("<option") + (chosen == verdict ? " selected" : "") + ">" + verdict + "</option>";
    return html + "</select></label>\n";
}

std::string testRow(const StoredTest& test) {
    const HeaderFile& id = test.identification().text;
    const std::string link = "<a href=\"" + testPagePath(test.recordNumber) + "\">";
    std::string row = "<tr>";
    row += "<td class=\"num\">" + link + std::to_string(test.recordNumber) + "</a></td>";
    row += "<td>" + escapeHtml(localStoredTime(test.storedAt)) + "</td>";
    row += "<td>" + escapeHtml(test.station) + "</td>";
    for (const std::string* value : {&id.oxideBatch, &id.productType, &id.coater, &id.rollNumber, &id.operatorName})
        row += "<td>" + escapeHtml(*value) + "</td>";
    row += "<td>" + verdictBadge(test.verdict().verdict);
    if (test.value.bench && simulatedBench(*test.value.bench))
        row += " <span class=\"simulated-tag\">" + escapeHtml(simulatedMark(*test.value.bench)) + "</span>";
    row += "</td></tr>\n";
    return row;
}

} // namespace

std::string selectionFields(const TestSelection& s) {
    return field("since", "From", s.since, "date") + field("until", "To", s.until, "date") +
           field("batch", "Oxide batch", s.batch) + field("product", "Product type", s.product) +
           field("coater", "Coater", s.coater) + field("station", "Station", s.station) + verdictField(s.verdict);
}

std::string testsListPage(const TestListQuery& query, const TestListPage& page) {
    std::string body = "<h1>Stored tests</h1>\n<form class=\"filters\" method=\"get\" action=\"/\">\n";
    body += selectionFields(query.selection);
    body += "<button type=\"submit\">Filter</button> <a href=\"/\">Clear</a>\n</form>\n";
    if (page.tests.empty()) {
        body += "<p class=\"empty\">No stored test matches these filters.</p>\n";
    } else {
        body += "<table class=\"tests\">\n<thead><tr><th>Record</th><th>Stored</th><th>Station</th>"
                "<th>Oxide batch</th><th>Product</th><th>Coater</th><th>Roll</th><th>Operator</th>"
                "<th>Verdict</th></tr></thead>\n<tbody>\n";
        for (const StoredTest& test : page.tests) body += testRow(test);
        body += "</tbody>\n</table>\n";
    }
    const std::string filters = selectionQuery(query.selection);
    body += "<nav class=\"paging\">";
    if (query.before > 0) body += "<a href=\"/" + escapeHtml(filters.empty() ? "" : "?" + filters) + "\">Newest</a>";
    if (page.nextBefore > 0)
        body += "<a rel=\"next\" href=\"/?" + escapeHtml((filters.empty() ? "" : filters + "&") + "before=" +
                                                      std::to_string(page.nextBefore)) +
                "\">Older tests</a>";
    body += "</nav>\n";
    return htmlPage({PageName::Tests, "Stored tests", body, ""});
}

} // namespace qvn
