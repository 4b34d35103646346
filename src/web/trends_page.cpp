#include "web/trends_page.h"

#include "measurement/key_figures.h"
#include "web/html_text.h"
#include "web/page_layout.h"
#include "web/test_json.h"
#include "web/tests_list_page.h"
#include "web/web_query.h"

#include <cstdio>

namespace qvn {

namespace {

std::string figureField(const std::string& chosen) {
    std::string html = "<label>Key figure <select name=\"figure\">";
    for (const std::string& name : keyFigureNames())
        html += "<option" + std::string(chosen == name ? " selected" : "") + ">" + escapeHtml(name) + "</option>";
    return html + "</select></label>\n";
}

std::string limitsSummary(const std::optional<ControlLimits>& limits, size_t points, size_t outside) {
    if (!limits) return "<p class=\"empty\">Fewer than two tests have this figure: no limits to draw.</p>\n";
    return "<dl class=\"limits\"><dt>Tests</dt><dd>" + std::to_string(points) + "</dd><dt>Mean</dt><dd>" +
           trendNumber(limits->mean) + "</dd><dt>&sigma;</dt><dd>" + trendNumber(limits->sigma) +
           "</dd><dt>Lower limit (&minus;3&sigma;)</dt><dd>" + trendNumber(limits->lower) +
           "</dd><dt>Upper limit (+3&sigma;)</dt><dd>" + trendNumber(limits->upper) +
           "</dd><dt>Outside the limits</dt><dd>" + std::to_string(outside) + "</dd></dl>\n";
}

} // namespace

std::string trendNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::string trendsPage(const TrendQuery& query, const std::vector<TrendPoint>& points,
                       const std::optional<ControlLimits>& limits) {
    std::string selection = selectionQuery(query.selection);
    const std::string series = "/api/trend?figure=" + encodeQueryValue(query.figure) +
                               (selection.empty() ? "" : "&" + selection) +
                               "&points=" + std::to_string(query.points);
    std::string body = "<h1>Trends</h1>\n<form class=\"filters\" method=\"get\" action=\"/trends\">\n";
    body += figureField(query.figure) + selectionFields(query.selection);
    body += "<label>Tests <input type=\"number\" name=\"points\" min=\"2\" max=\"" +
            std::to_string(LargestTrendPoints) + "\" value=\"" + std::to_string(query.points) + "\"></label>\n";
    body += "<button type=\"submit\">Show</button>\n</form>\n";
    body += "<div id=\"trend-chart\" class=\"trend-chart\" data-series=\"" + escapeHtml(series) + "\" data-figure=\"" +
            escapeHtml(query.figure) + "\"></div>\n";
    size_t outside = 0;
    std::string rows;
    for (size_t k = 0; k < points.size(); ++k) {
        const TrendPoint& p = points[k];
        const bool out = limits && limits->outside(p.value);
        outside += out ? 1 : 0;
        rows += std::string("<tr") + (out ? " class=\"outside\"" : "") + "><td class=\"num\">" + std::to_string(k + 1) +
                "</td><td><a href=\"" + testPagePath(p.record) + "\">" + std::to_string(p.record) + "</a></td><td>" +
                escapeHtml(localStoredTime(p.storedAt)) + "</td><td>" + escapeHtml(p.roll) + "</td><td class=\"num\">" +
                trendNumber(p.value) + "</td><td>" + (out ? "outside" : "") + "</td></tr>\n";
    }
    body += limitsSummary(limits, points.size(), outside);
    if (!points.empty())
        body += "<table class=\"trend\">\n<thead><tr><th>#</th><th>Record</th><th>Stored</th><th>Roll</th><th>" +
                escapeHtml(query.figure) + "</th><th>Control limits</th></tr></thead>\n<tbody>\n" + rows + "</tbody>\n</table>\n";
    const std::string head = "<link rel=\"stylesheet\" href=\"/static/uPlot.min.css\">\n"
                             "<script src=\"/static/uPlot.iife.min.js\" defer></script>\n"
                             "<script src=\"/static/trends.js\" defer></script>\n";
    return htmlPage({PageName::Trends, "Trends " + query.figure, body, head});
}

} // namespace qvn
