/*
 * Builds the HTML page of one stored test. The helpers each return a finished fragment, with the
 * test's typed texts already escaped, and testPage joins them in reading order and hands the body
 * to the common page layout; escaping a fragment again would show its tags as text. The charts are
 * not drawn here: the page carries image paths, which the browser fetches by itself.
 */
#include "web/test_page.h"

#include "charts/sequence_screens.h"
#include "export/export_row.h"
#include "results/bench_file.h"
#include "verdict/verdict_text.h"
#include "web/html_text.h"
#include "web/identification_fields.h"
#include "web/page_layout.h"
#include "web/stored_test_charts.h"
#include "web/test_json.h"

namespace qvn {

namespace {

std::string identificationTable(const StoredTest& test) {
    const auto roll = identificationFields(test.identification().text);
    // An empty list stands for "no master" and drops the master column from both the heading and
    // the rows.
    const auto master = test.masterIdentification() ? identificationFields(test.masterIdentification()->text)
                                                  : std::vector<IdentificationField>{};
    std::string html = "<table class=\"identification\">\n<thead><tr><th></th><th>Roll under test</th>";
    html += master.empty() ? "</tr></thead>\n<tbody>\n" : "<th>Master</th></tr></thead>\n<tbody>\n";
    // Roll and master are paired by position, which holds because both lists come from
    // identificationFields. A version of that function that left out blank fields would shift the
    // master's values or read past their end.
    for (size_t k = 0; k < roll.size(); ++k) {
        html += std::string("<tr><th scope=\"row\">") + roll[k].label + "</th><td>" + escapeHtml(roll[k].value) + "</td>";
        if (!master.empty()) html += "<td>" + escapeHtml(master[k].value) + "</td>";
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    // The note tells a reader that a shortened field was cut by the archive record and not typed
    // that way.
    if (!test.identificationInFull)
        html += "<p class=\"note\">Stored without its files: the fields as the archive record cut them.</p>\n";
    return html;
}

std::string verdictSection(const TestVerdict& verdict) {
    std::string html = "<section class=\"verdict-block\"><h2>Verdict " + verdictBadge(verdict.verdict) + "</h2>\n";
    const std::vector<std::string> rows = failingRowTexts(verdict);
    // The list is left out when no row failed, while the table of measurements below is written
    // either way.
    if (!rows.empty()) {
        html += "<ul class=\"failing\">\n";
        for (const std::string& row : rows) html += "<li>" + escapeHtml(row) + "</li>\n";
        html += "</ul>\n";
    }
    html += "<table class=\"measurements\"><tbody>\n";
    for (const MeasurementVerdict& m : verdict.measurements)
        html += "<tr><td>" + escapeHtml(measurementName(m.measurement)) + "</td><td>" + verdictBadge(m.verdict) +
                "</td></tr>\n";
    return html + "</tbody></table>\n</section>\n";
}

std::string figuresTable(const KeyFigures& figures) {
    // A details element without "open" starts folded, so the figures take one line until the
    // reader unfolds them.
    std::string html = "<details class=\"figures\"><summary>Key figures</summary>\n<table>\n"
                       "<thead><tr><th>Measurement</th><th>Figure</th><th>Test</th><th>Master</th></tr></thead>\n<tbody>\n";
    for (const KeyFigureGroup& group : figures)
        for (const KeyFigure& f : group.figures)
            html += "<tr><td>" + escapeHtml(group.measurement) + "</td><td>" + escapeHtml(f.label) +
                    "</td><td class=\"num\">" + escapeHtml(f.test) + "</td><td class=\"num\">" + escapeHtml(f.master) +
                    "</td></tr>\n";
    return html + "</tbody>\n</table>\n</details>\n";
}

// What measured the test, and a mark no one overlooks when no instrument did.
std::string benchSection(const std::optional<TestBench>& bench) {
    // Returns early: with no bench on record the page claims neither real instruments nor a
    // simulation.
    if (!bench) return "<p class=\"bench\">Bench: " + std::string(BenchNotRecorded) + "</p>\n";
    std::string html;
    // The warning is a paragraph of its own before the bench line, which follows for simulated and
    // real benches alike.
    if (simulatedBench(*bench))
        html += "<p class=\"simulated\"><strong>" + escapeHtml(simulatedMark(*bench)) +
                "</strong> measured without instruments: this is not a real roll's result</p>\n";
    html += "<p class=\"bench\">Bench: " + escapeHtml(benchText(*bench));
    if (!bench->program.empty()) html += "; measured by " + escapeHtml(bench->program);
    return html + "</p>\n";
}

std::string chartFigures(int64_t record) {
    // The same sequence the images are drawn from, so title k belongs to image k + 1: the first
    // title goes with ".../charts/1.png". A change of order there carries over to both.
    const auto screens = chartSequenceScreens();
    std::string html = "<section class=\"charts\"><h2>Chart screens</h2>\n";
    for (size_t k = 0; k < screens.size(); ++k) {
        const std::string title = escapeHtml(screens[k].sources.title);
        // The fixed width and height let the browser reserve the space before the images arrive,
        // so the page does not jump.
        html += "<figure><img src=\"" + chartImagePath(record, k + 1) + "\" width=\"640\" height=\"480\" alt=\"" +
                title + "\"><figcaption>" + title + "</figcaption></figure>\n";
    }
    return html + "</section>\n";
}

} // namespace

std::string testPage(const StoredTest& test) {
    const int64_t record = test.recordNumber;
    // Kept unescaped, since it is used twice: escaped for the heading here and passed as plain
    // text in the page title below.
    const std::string name = rollName(test.identification().text);
    std::string body = "<h1>Test " + std::to_string(record) + ": roll " + escapeHtml(name) + "</h1>\n";
    body += "<p class=\"stored\">Stored " + escapeHtml(localStoredTime(test.storedAt)) + " by station " +
            escapeHtml(test.station) + "</p>\n";
    body += benchSection(test.value.bench);
    body += "<p class=\"downloads\"><a href=\"" + exportPath(record, "csv") + "\">CSV</a> <a href=\"" +
            exportPath(record, "json") + "\">JSON</a> <a href=\"" + reportPath(record) + "\">PDF report</a></p>\n";
    // The div opened here holds identification and verdict together and is closed after the
    // verdict section in the next statement; a section put between them lands inside it.
    body += "<div class=\"summary\"><section><h2>Identification</h2>\n" + identificationTable(test) + "</section>\n";
    body += verdictSection(test.verdict()) + "</div>\n";
    body += figuresTable(test.figures);
    body += chartFigures(record);
    return htmlPage({PageName::Test, "Test " + std::to_string(record) + " " + name, body, ""});
}

} // namespace qvn
