#pragma once
// The individuals control chart of a key figure across rolls: the mean of
// the points and limits three sigma either side, sigma estimated from the
// average moving range (divided by d2 = 1.128, the constant for ranges of
// two), so a slow drift does not widen its own limits.
#include <optional>
#include <vector>

namespace qvn {

inline constexpr double MovingRangeD2 = 1.128;

struct ControlLimits {
    double mean = 0;
    double sigma = 0;
    double lower = 0; // mean - 3 sigma
    double upper = 0; // mean + 3 sigma
    bool outside(double value) const { return value < lower || value > upper; }
};

// nullopt for fewer than two points: one point has no moving range.
std::optional<ControlLimits> individualsLimits(const std::vector<double>& values);

} // namespace qvn
