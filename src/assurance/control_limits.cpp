/*
 * Computes mean and three-sigma limits from successive differences. For 10, 12, 11 the mean is 11,
 * the average range 1.5 and sigma about 1.33, giving limits near 7.01 and 14.99.
 */
#include "assurance/control_limits.h"

#include <cmath>
#include <numeric>

namespace qvn {

std::optional<ControlLimits> individualsLimits(const std::vector<double>& values) {
    if (values.size() < 2) return std::nullopt;
    ControlLimits limits;
    limits.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    double ranges = 0;
    for (size_t i = 1; i < values.size(); ++i) ranges += std::fabs(values[i] - values[i - 1]);
    limits.sigma = ranges / static_cast<double>(values.size() - 1) / MovingRangeD2;
    limits.lower = limits.mean - 3 * limits.sigma;
    limits.upper = limits.mean + 3 * limits.sigma;
    return limits;
}

} // namespace qvn
