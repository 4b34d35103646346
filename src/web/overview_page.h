#pragma once
// The start page: the yield of each day of the period (a chart and a table),
// by station, product, oxide batch and coater, the Pareto of the rows tests
// failed on (each bar a link to exactly those tests) and the last failures.
// The charts are SVG in the page, drawn with attributes and the stylesheet's
// classes only (the CSP allows no inline style).
#include "web/test_catalogue.h"

#include <string>

namespace qvn {

std::string overviewPage(const OverviewQuery& query, const Overview& overview);

// "87.5%", or "–" for no tests.
std::string yieldText(const YieldCount& count);

} // namespace qvn
