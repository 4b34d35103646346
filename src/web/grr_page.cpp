/*
 * Builds the Gage R&R page as one HTML string from a query and a study already worked out. The
 * filter form comes first and shows the query's choices again, then the method note, the rolls and
 * appraisers, and a table with a row for each figure. Names from the study pass through escapeHtml
 * on their way in; the finished body goes to htmlPage, which makes the page around it.
 */
#include "web/grr_page.h"

#include "measurement/key_figures.h"
#include "web/html_text.h"
#include "web/page_layout.h"
#include "web/tests_list_page.h"

#include <cstdio>

namespace qvn {

namespace {

// Four significant digits unless the caller passes another format: 0.0123456 becomes 0.01235. A
// format must take exactly one double, and text beyond 31 characters is cut off.
std::string number(double value, const char* format = "%.4g") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string figureField(const std::string& chosen) {
    std::string html = "<label>Key figure <select name=\"figure\"><option value=\"\">every figure</option>";
    // These options have no value attribute, so the browser sends their text, the figure's name,
    // while the first option sends an empty value for every figure.
    for (const std::string& name : keyFigureNames())
        html += "<option" + std::string(chosen == name ? " selected" : "") + ">" + escapeHtml(name) + "</option>";
    return html + "</select></label>\n";
}

std::string figureRow(const FigureGrr& f) {
    const GageRandR& g = f.grr;
    // Empty when the figure has no %GRR; its cell then has neither text nor class. Otherwise the
    // reading is put in unescaped, as text and as the end of the class name, so it must stay a
    // single word without markup.
    const std::string reading = g.percentTolerance ? std::string(grrReading(*g.percentTolerance)) : "";
    return "<tr><td>" + escapeHtml(f.figure) + "</td><td>" + escapeHtml(f.label) + "</td><td class=\"num\">" +
           std::to_string(g.parts) + "</td><td class=\"num\">" + std::to_string(g.appraisers) +
           "</td><td class=\"num\">" + std::to_string(g.trials) + "</td><td class=\"num\">" + number(g.repeatability) +
           "</td><td class=\"num\">" + number(g.reproducibility) + "</td><td class=\"num\">" + number(g.grr) +
           "</td><td class=\"num\">" + (g.tolerance ? number(*g.tolerance) : "&ndash;") + "</td><td class=\"num\">" +
           (g.percentTolerance ? number(*g.percentTolerance, "%.1f") + "&nbsp;%" : "&ndash;") + "</td><td" +
           (reading.empty() ? "" : " class=\"grr-" + reading + "\"") + ">" + reading + "</td></tr>\n";
}

} // namespace

std::string grrPage(const GrrQuery& query, const GrrStudy& study) {
    std::string body = "<h1>Gage R&amp;R</h1>\n<form class=\"filters\" method=\"get\" action=\"/grr\">\n";
    body += figureField(query.figure) + selectionFields(query.selection);
    body += "<button type=\"submit\">Show</button>\n</form>\n";
    body += "<p class=\"note\">Average and range method of the AIAG MSA manual: EV = R&#772; &middot; K1, "
            "AV = &radic;((X&#772;diff &middot; K2)&sup2; &minus; EV&sup2; / (n &middot; r)), "
            "GRR = &radic;(EV&sup2; + AV&sup2;), %GRR = 100 &middot; 6 &middot; GRR / tolerance (USL &minus; LSL by "
            "limits.toml). Parts are rolls (batch, coater, roll number), appraisers an operator at a station. "
            "Under 10&nbsp;% acceptable, 10&ndash;30&nbsp;% marginal, over 30&nbsp;% unacceptable.</p>\n";
    body += "<dl class=\"limits\"><dt>Rolls tested more than once</dt><dd>" + std::to_string(study.rolls.size()) +
            "</dd><dt>Appraisers</dt><dd>";
    for (size_t a = 0; a < study.appraisers.size(); ++a)
        body += (a ? ", " : "") + escapeHtml(study.appraisers[a]);
    body += "</dd></dl>\n";
    // Without figures the page ends here with a message in place of the table, still below the
    // form and the counts, so the selection can be changed.
    if (study.figures.empty())
        return htmlPage({PageName::Grr, "Gage R&R",
                         body + "<p class=\"empty\">No figure has a balanced study: every roll tested at least twice "
                                "by each appraiser.</p>\n",
                         ""});
    body += "<table class=\"grr\">\n<thead><tr><th>Figure</th><th>Label</th><th>n</th><th>k</th><th>r</th>"
            "<th>EV</th><th>AV</th><th>GRR</th><th>Tolerance</th><th>%GRR</th><th>Reading</th></tr></thead>\n<tbody>\n";
    // figureRow writes its eleven cells in the order of the headings above, with n the parts, k
    // the appraisers and r the trials; a new column has to be added in both places.
    for (const FigureGrr& f : study.figures) body += figureRow(f);
    body += "</tbody>\n</table>\n";
    return htmlPage({PageName::Grr, "Gage R&R", body, ""});
}

} // namespace qvn
