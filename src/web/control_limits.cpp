#include "web/control_limits.h"

#include <cmath>
#include <numeric>

namespace qvn {

std::optional<ControlLimits> individualsLimits(const std::vector<double>& values) {
    if (values.size() < 2) return std::nullopt;
    ControlLimits limits;
    limits.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    double ranges = 0;
    for (size_t i = 1; i < values.size(); ++i) ranges += std::fabs(values[i] - values[i - 1]);
    // For 1, 3, 2 the ranges 2 and 1 average 1.5, so sigma is about 1.33 and the limits about
    // -1.99 and 5.99.
    limits.sigma = ranges / static_cast<double>(values.size() - 1) / MovingRangeD2;
    limits.lower = limits.mean - 3 * limits.sigma;
    limits.upper = limits.mean + 3 * limits.sigma;
    return limits;
}

namespace {

struct ControlRule {
    int number;
    // Whether the point at `at` breaks it, given the points up to it.
    bool (*breaks)(const std::vector<double>& values, size_t at, const ControlLimits& limits);
};

// One table of the rules: a further rule is a further row.
constexpr ControlRule ControlRules[] = {
    {1, [](const std::vector<double>& values, size_t at, const ControlLimits& limits) { return limits.outside(values[at]); }},
};

} // namespace

std::vector<std::vector<int>> westernElectricBreaks(const std::vector<double>& values, const ControlLimits& limits) {
    std::vector<std::vector<int>> breaks(values.size());
    for (size_t at = 0; at < values.size(); ++at)
        for (const ControlRule& rule : ControlRules)
            if (rule.breaks(values, at, limits)) breaks[at].push_back(rule.number);
    return breaks;
}

} // namespace qvn
