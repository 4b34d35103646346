#pragma once
// Process capability of a figure against its tolerance band:
//   Cp  = (USL − LSL) / 6σ,  Cpk = min(USL − μ, μ − LSL) / 3σ   (σ within: average moving range / 1.128)
//   Pp  = (USL − LSL) / 6s,  Ppk = min(USL − μ, μ − LSL) / 3s   (s the overall sample standard deviation)
// With one limit only, Cp and Pp have no value and Cpk and Ppk take that side.
#include <cstddef>
#include <optional>
#include <vector>

namespace qvn {

struct ToleranceBand {
    std::optional<double> lower;
    std::optional<double> upper;
};

struct Capability {
    size_t tests = 0; // the points the figures rest on (under about 30 they are weak)
    double mean = 0;
    double sigmaWithin = 0;
    double sigmaOverall = 0;
    std::optional<double> cp, cpk, pp, ppk;
};

// nullopt for fewer than two points; a figure whose σ is 0 or that has no limit has no value.
std::optional<Capability> processCapability(const std::vector<double>& values, const ToleranceBand& band);

} // namespace qvn
