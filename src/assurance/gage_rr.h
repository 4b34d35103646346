#pragma once
// Gage repeatability and reproducibility by the average-and-range method of
// the AIAG MSA manual (4th edition): n parts (here rolls), k appraisers (here
// operator and station), r trials (repeated tests) each.
//   EV (repeatability)   = R̄ · K1,  R̄ the average range of the part-appraiser cells, K1 0.8862 for 2 trials, 0.5908 for 3
//   AV (reproducibility) = sqrt((X̄diff · K2)² − EV² / (n · r)), 0 when negative;
//                          X̄diff the range of the appraisers' averages, K2 0.7071 for 2 appraisers, 0.5231 for 3
//   GRR = sqrt(EV² + AV²);  %GRR of the tolerance = 100 · 6 · GRR / (USL − LSL)   (6, not 5.15)
// Read: under 10 % acceptable, 10 to 30 % marginal, over 30 % unacceptable.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// The trials of each part by each appraiser: trials[part][appraiser].
struct GageStudy {
    std::vector<std::string> parts;
    std::vector<std::string> appraisers;
    std::vector<std::vector<std::vector<double>>> trials;
};

struct GageRandR {
    size_t parts = 0, appraisers = 0, trials = 0;
    double averageRange = 0;    // R̄
    double appraiserRange = 0;  // X̄diff
    double repeatability = 0;   // EV
    double reproducibility = 0; // AV
    double grr = 0;
    std::optional<double> tolerance;        // USL − LSL
    std::optional<double> percentTolerance; // %GRR of the tolerance
};

inline constexpr size_t MostTrials = 5;
inline constexpr size_t MostAppraisers = 5;

// From the summary figures; parts, appraisers and trials from 2 (trials and appraisers at most 5).
GageRandR gageRandR(double averageRange, double appraiserRange, size_t parts, size_t appraisers, size_t trials,
                    std::optional<double> tolerance);

// The balanced study within `study`: the parts that every appraiser measured
// at least r times, r the fewest trials of those cells (at most 5; the first r
// of each cell count). nullopt without two such parts, two appraisers and two trials.
std::optional<GageRandR> gageRandR(const GageStudy& study, std::optional<double> tolerance);

// "acceptable", "marginal", "unacceptable".
std::string_view grrReading(double percentTolerance);

} // namespace qvn
