/*
 * Builds the HTML of the trend page from points, control limits and tolerance limits the caller
 * has already worked out. trendsPage writes the filter form, an empty element that tells the chart
 * script where its series is, the summary of the limits and a table with one row for each point.
 * The points, their tolerance limits and the rules from pointRules are matched by index, so they
 * must stay in the same order. Without control limits the rows still appear, but no point is
 * marked as outside.
 */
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

// " (dB)", or nothing for a figure without a unit.
std::string unitSuffix(const std::string& figure) {
    const std::string unit = figureUnit(figure);
    return unit.empty() ? std::string() : " (" + escapeHtml(unit) + ")";
}

// The form sends the column name, while the reader sees the title and unit.
std::string figureField(const std::string& chosen) {
    std::string html = "<label>Key figure <select name=\"figure\">";
    for (const std::string& name : keyFigureNames())
        html += "<option value=\"" + escapeHtml(name) + "\"" + std::string(chosen == name ? " selected" : "") + ">" +
                escapeHtml(figureTitle(name)) + unitSuffix(name) + "</option>";
    return html + "</select></label>\n";
}

// Missing limits do not mean missing points: a single test still gets its row in the table below
// this message.
std::string limitsSummary(const std::optional<ControlLimits>& limits, size_t points, size_t outside) {
    if (!limits) return "<p class=\"empty\">Fewer than two tests have this figure: no limits to draw.</p>\n";
    return "<dl class=\"limits\"><dt>Tests</dt><dd>" + std::to_string(points) + "</dd><dt>Mean</dt><dd>" +
           trendNumber(limits->mean) + "</dd><dt>&sigma;</dt><dd>" + trendNumber(limits->sigma) +
           "</dd><dt>Lower limit (&minus;3&sigma;)</dt><dd>" + trendNumber(limits->lower) +
           "</dd><dt>Upper limit (+3&sigma;)</dt><dd>" + trendNumber(limits->upper) +
           "</dd><dt>Outside the limits</dt><dd>" + std::to_string(outside) + "</dd></dl>\n";
}

std::string ruleCell(const std::vector<WesternElectricRule>& rules) {
    std::string cell;
    for (WesternElectricRule rule : rules) cell += (cell.empty() ? "" : "; ") + std::string(ruleText(rule));
    return escapeHtml(cell);
}

} // namespace

// Without limits the result still holds one empty list for each point, so trendsPage can index it
// by point either way.
std::vector<std::vector<WesternElectricRule>> pointRules(const std::vector<TrendPoint>& points,
                                                         const std::optional<ControlLimits>& limits) {
    std::vector<double> values;
    for (const TrendPoint& p : points) values.push_back(p.value);
    return limits ? rulesByPoint(values, limits->mean, limits->sigma)
                  : std::vector<std::vector<WesternElectricRule>>(points.size());
}

std::string trendNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::string trendsPage(const TrendQuery& query, const std::vector<TrendPoint>& points,
                       const std::optional<ControlLimits>& limits, const std::vector<ToleranceLimits>& spec) {
    std::string selection = selectionQuery(query.selection);
    // The figure is encoded here for the query string, and the whole address is escaped once more
    // where it enters the data-series attribute, since its "&" signs are markup there.
    const std::string series = "/api/trend?figure=" + encodeQueryValue(query.figure) +
                               (selection.empty() ? "" : "&" + selection) +
                               // Every product asked for: said so, or the API would choose the newest test's.
                               (query.selection.product.empty() ? "&product=" : "") +
                               "&points=" + std::to_string(query.points);
    std::string body = "<h1>Trends</h1>\n<form class=\"filters\" method=\"get\" action=\"/trends\">\n";
    body += figureField(query.figure) + selectionFields(query.selection);
    body += "<label>Tests <input type=\"number\" name=\"points\" min=\"2\" max=\"" +
            std::to_string(LargestTrendPoints) + "\" value=\"" + std::to_string(query.points) + "\"></label>\n";
    body += "<button type=\"submit\">Show</button>\n</form>\n";
    body += "<h2>" + escapeHtml(figureTitle(query.figure)) + unitSuffix(query.figure) +
            (query.selection.product.empty() ? ", every product" : ", product " + escapeHtml(query.selection.product)) +
            "</h2>\n";
    body += "<div id=\"trend-chart\" class=\"trend-chart\" data-series=\"" + escapeHtml(series) + "\" data-figure=\"" +
            escapeHtml(query.figure) + "\"></div>\n";
    // The rows are gathered apart from the body because the summary stands above the table, yet
    // needs the count of outside points that only this loop gives.
    size_t outside = 0;
    std::string rows;
    const auto limitText = [](const std::optional<double>& v) { return v ? trendNumber(*v) : std::string(); };
    const auto rules = pointRules(points, limits);
    for (size_t k = 0; k < points.size(); ++k) {
        const TrendPoint& p = points[k];
        const bool out = limits && limits->outside(p.value);
        outside += out ? 1 : 0;
        // The tolerance limits may be fewer than the points, or left out altogether; a point
        // without an entry gets two blank cells.
        const ToleranceLimits s = k < spec.size() ? spec[k] : ToleranceLimits{};
        rows += std::string("<tr") + (out ? " class=\"outside\"" : "") + "><td class=\"num\">" + std::to_string(k + 1) +
                "</td><td><a href=\"" + testPagePath(p.record) + "\">" + std::to_string(p.record) + "</a></td><td>" +
                storedTimeHtml(p.storedAt) + "</td><td>" + escapeHtml(p.roll) + "</td><td class=\"num\">" +
                trendNumber(p.value) + "</td><td>" + (out ? "outside" : "") + "</td><td class=\"num\">" +
                limitText(s.lower) + "</td><td class=\"num\">" + limitText(s.upper) + "</td><td>" + ruleCell(rules[k]) +
                "</td></tr>\n";
    }
    body += limitsSummary(limits, points.size(), outside);
    // With no points the summary stands alone, without an empty table under it.
    if (!points.empty())
        body += "<table class=\"trend\">\n<thead><tr><th>#</th><th>Record</th><th>Stored</th><th>Roll</th><th>" +
                escapeHtml(figureTitle(query.figure)) + unitSuffix(query.figure) +
                "</th><th>Control limits</th><th>Lower tolerance limit</th><th>Upper tolerance limit</th><th>Western Electric rules</th></tr>"
                "</thead>\n<tbody>\n" + rows + "</tbody>\n</table>\n";
    // Deferred scripts run in the order they are written, once the page is parsed. uPlot must
    // therefore come before trends.js, which draws with it into the chart element.
    const std::string head = "<link rel=\"stylesheet\" href=\"/static/uPlot.min.css\">\n"
                             "<script src=\"/static/uPlot.iife.min.js\" defer></script>\n"
                             "<script src=\"/static/trends.js\" defer></script>\n";
    return htmlPage({PageName::Trends, "Trends " + query.figure, body, head});
}

} // namespace qvn
