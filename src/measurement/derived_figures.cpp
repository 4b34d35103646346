/*
 * Reduces a measurement's rows to the figures that derivedFigures passes on to the export. The
 * functions share no state and read only the data given; a missing reading costs compression just
 * its own group, but costs noise all three figures and dropouts the whole total.
 */
#include "measurement/derived_figures.h"

#include <algorithm>
#include <cmath>

namespace qvn {

std::array<std::optional<float>, CompressionGroups> compressionAverages(const MeasurementData& maximumOutput) {
    constexpr float OneSeventh = static_cast<float>(1.0 / CompressionGroupRows);
    std::array<std::optional<float>, CompressionGroups> averages{};
    for (size_t g = 0; g < CompressionGroups; ++g) {
        float sum = 0.0f;
        bool complete = true;
        for (size_t r = g * CompressionGroupRows; r < (g + 1) * CompressionGroupRows; ++r) {
            // Rows past the end of a short table count as missing instead of being read out of
            // bounds.
            const auto& reading = r < maximumOutput.rows.size() ? maximumOutput.rows[r].reading() : std::nullopt;
            complete = complete && reading.has_value();
            if (reading) sum += static_cast<float>(*reading);
        }
        if (complete) averages[g] = sum * OneSeventh;
    }
    return averages;
}

NoiseFigures noiseFigures(const MeasurementData& spectralNoise) {
    if (spectralNoise.rows.empty()) return {};
    NoiseFigures figures;
    double sum = 0.0;
    for (const ValueRow& row : spectralNoise.rows) {
        const auto reading = row.reading();
        if (!reading) return {};
        const auto value = static_cast<float>(*reading);
        figures.lowest = std::min(figures.lowest.value_or(value), value);
        figures.highest = std::max(figures.highest.value_or(value), value);
        // A band at -64.9 counts as 64 and adds 8; 31 such bands sum to 248, for a ratio of 1230 /
        // 15.75 = 78.1.
        sum += std::sqrt(std::trunc(std::fabs(*reading)));
    }
    // The sum is 0 when every reading is below 1 in size; only the ratio is then left out, the
    // lowest and highest stand.
    if (sum != 0.0) figures.ratio = 1230.0 / std::sqrt(sum);
    return figures;
}

std::optional<double> dropoutTotal(const MeasurementData& dropouts) {
    if (dropouts.rows.empty()) return std::nullopt;
    double total = 0.0;
    for (const ValueRow& row : dropouts.rows) {
        const auto count = row.reading();
        if (!count) return std::nullopt;
        total += *count;
    }
    return total;
}

} // namespace qvn
