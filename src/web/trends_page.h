#pragma once
// A key figure across tests as an individuals control chart: the chart is
// drawn in the browser by /static/trends.js (uPlot) from the same series the
// API gives (/api/trend), and the table below it holds the same numbers.
#include "assurance/control_limits.h"
#include "assurance/western_electric.h"
#include "web/test_catalogue.h"
#include "web/trend_figure.h"

#include <optional>
#include <string>
#include <vector>

namespace qvn {

// `spec`: each point's tolerance limits from limits.toml (none given: none shown).
std::string trendsPage(const TrendQuery& query, const std::vector<TrendPoint>& points,
                       const std::optional<ControlLimits>& limits, const std::vector<ToleranceLimits>& spec = {});

// The Western Electric rules each point completes, about the limits' mean and σ.
std::vector<std::vector<WesternElectricRule>> pointRules(const std::vector<TrendPoint>& points,
                                                         const std::optional<ControlLimits>& limits);

// "-1.25" with up to four decimals, the table's and the chart's numbers.
std::string trendNumber(double value);

} // namespace qvn
