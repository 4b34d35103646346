/*
 * Estimates how much of the spread in a gage study comes from the measuring itself: repeatability
 * within an appraiser's repeated trials, and reproducibility between appraisers. The overload
 * taking a study reduces it to two ranges and the counts, and the other overload turns these into
 * the figures. grrReading words the percentage of tolerance.
 */
#include "assurance/gage_rr.h"

#include <algorithm>
#include <cmath>

namespace qvn {

namespace {

// The manual's constants: K1 by trials (0.8862 for 2, 0.5908 for 3; 1/d2 beyond), K2 by appraisers
// (0.7071 for 2, 0.5231 for 3; 1/d2* of one range beyond).
constexpr double K1[] = {0, 0, 0.8862, 0.5908, 0.4857, 0.4299};
// Both tables are indexed by the count itself, so entries 0 and 1 are only fillers and counts must
// lie between 2 and 5.
constexpr double K2[] = {0, 0, 0.7071, 0.5231, 0.4467, 0.4030};

double mean(const std::vector<double>& values, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += values[i];
    return sum / static_cast<double>(count);
}

} // namespace

GageRandR gageRandR(double averageRange, double appraiserRange, size_t parts, size_t appraisers, size_t trials,
                    std::optional<double> tolerance) {
    GageRandR r;
    r.parts = parts;
    r.appraisers = appraisers;
    r.trials = trials;
    r.averageRange = averageRange;
    r.appraiserRange = appraiserRange;
    r.repeatability = averageRange * K1[trials];
    const double between = appraiserRange * K2[appraisers];
    // The appraisers' averages also scatter through repeatability, so its share is subtracted. The
    // remainder can fall below zero, and reproducibility is then 0.
    const double av2 = between * between - r.repeatability * r.repeatability / static_cast<double>(parts * trials);
    r.reproducibility = av2 > 0 ? std::sqrt(av2) : 0;
    r.grr = std::hypot(r.repeatability, r.reproducibility);
    if (tolerance && *tolerance > 0) {
        r.tolerance = tolerance;
        r.percentTolerance = 100 * 6 * r.grr / *tolerance;
    }
    return r;
}

std::optional<GageRandR> gageRandR(const GageStudy& study, std::optional<double> tolerance) {
    const size_t appraisers = study.appraisers.size();
    if (appraisers < 2 || appraisers > MostAppraisers) return std::nullopt;
    std::vector<size_t> parts;
    size_t trials = MostTrials;
    for (size_t p = 0; p < study.trials.size(); ++p) {
        size_t fewest = MostTrials;
        for (const std::vector<double>& cell : study.trials[p]) fewest = std::min(fewest, cell.size());
        // A part is left out if some appraiser measured it fewer than twice, as one reading has no
        // range. With cell sizes 3 and 3, 3 and 2, 1 and 3, the third part goes and trials becomes
        // 2.
        if (fewest < 2) continue;
        parts.push_back(p);
        trials = std::min(trials, fewest);
    }
    if (parts.size() < 2) return std::nullopt;
    double ranges = 0;
    std::vector<double> byAppraiser(appraisers, 0);
    for (size_t p : parts)
        for (size_t a = 0; a < appraisers; ++a) {
            const std::vector<double>& cell = study.trials[p][a];
            // Only the first trials readings of a cell count, because K1 holds for ranges over
            // equal numbers of readings.
            const auto [low, high] = std::minmax_element(cell.begin(), cell.begin() + static_cast<long>(trials));
            ranges += *high - *low;
            byAppraiser[a] += mean(cell, trials);
        }
    const auto [lowest, highest] = std::minmax_element(byAppraiser.begin(), byAppraiser.end());
    const double cells = static_cast<double>(parts.size() * appraisers);
    return gageRandR(ranges / cells, (*highest - *lowest) / static_cast<double>(parts.size()), parts.size(),
                     appraisers, trials, tolerance);
}

std::string_view grrReading(double percentTolerance) {
    // Both edges are marginal: exactly 10 and exactly 30.
    if (percentTolerance < 10) return "acceptable";
    if (percentTolerance <= 30) return "marginal";
    return "unacceptable";
}

} // namespace qvn
