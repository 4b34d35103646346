#pragma once
// The figures derived from a measurement's rows, computed here and nowhere
// else, so the chart, the verdict and the export show the same number: the
// three 1 dB compression numbers of maximum output, the noise block of
// spectral noise and the dropout total. A figure whose rows are not all
// there has no value: a missing row never counts as 0.
#include "measurement/roll_test.h"
#include "measurement/row_table.h"

#include <array>
#include <optional>

namespace qvn {

inline constexpr size_t CompressionGroupRows = 7;

// Group g averages rows 7g to 7g+6 (the +20 dB end first) in single
// precision, the sum scaled by the single-precision 1/7, as the screen has
// always computed it; none when a row of the group has no reading.
std::array<std::optional<float>, CompressionGroups> compressionAverages(const MeasurementData& maximumOutput);

struct NoiseFigures {
    std::optional<float> lowest;
    std::optional<float> highest;
    // 1230 / sqrt(sum of sqrt(n)), n the whole decibels of each band without
    // its sign; none when a band has no reading or the sum is 0.
    std::optional<double> ratio;
};

NoiseFigures noiseFigures(const MeasurementData& spectralNoise);

// The dropouts over every time row; none when a row has no count.
std::optional<double> dropoutTotal(const MeasurementData& dropouts);

} // namespace qvn
