/*
 * Computes the capability indices of a series of values from two sigmas. The mean and the within
 * sigma come from individualsLimits, the overall sigma from the squared deviations about that same
 * mean, and both sigmas go through the same two helpers.
 */
#include "assurance/process_capability.h"

#include "assurance/control_limits.h"

#include <algorithm>
#include <cmath>

namespace qvn {

namespace {

// The comparison is negated so that a NaN sigma is refused along with zero.
std::optional<double> spread(const ToleranceBand& band, double sigma) {
    if (!band.lower || !band.upper || !(sigma > 0)) return std::nullopt;
    return (*band.upper - *band.lower) / (6 * sigma);
}

// Limits 10 and 16, mean 14 and sigma 0.5 give min(2, 4) / 1.5 = 1.33, where spread gives 2. A
// mean outside the band gives a negative value.
std::optional<double> centred(const ToleranceBand& band, double mean, double sigma) {
    if (!(sigma > 0) || (!band.lower && !band.upper)) return std::nullopt;
    double nearest = INFINITY;
    if (band.upper) nearest = std::min(nearest, *band.upper - mean);
    if (band.lower) nearest = std::min(nearest, mean - *band.lower);
    return nearest / (3 * sigma);
}

} // namespace

std::optional<Capability> processCapability(const std::vector<double>& values, const ToleranceBand& band) {
    const std::optional<ControlLimits> limits = individualsLimits(values);
    if (!limits) return std::nullopt;
    Capability c;
    c.tests = values.size();
    c.mean = limits->mean;
    c.sigmaWithin = limits->sigma;
    double squares = 0;
    for (double v : values) squares += (v - c.mean) * (v - c.mean);
    // The early return above must stay ahead of this: with fewer than two values the divisor would
    // be zero or wrap around.
    c.sigmaOverall = std::sqrt(squares / static_cast<double>(values.size() - 1));
    c.cp = spread(band, c.sigmaWithin);
    c.cpk = centred(band, c.mean, c.sigmaWithin);
    c.pp = spread(band, c.sigmaOverall);
    c.ppk = centred(band, c.mean, c.sigmaOverall);
    return c;
}

} // namespace qvn
