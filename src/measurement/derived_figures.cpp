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
            const auto& reading = r < maximumOutput.rows.size() ? maximumOutput.rows[r].reading : std::nullopt;
            complete = complete && reading.has_value();
            if (reading) sum += static_cast<float>(*reading);
        }
        if (complete) averages[g] = sum * OneSeventh;
    }
    return averages;
}

NoiseFigures noiseFigures(const MeasurementData& spectralNoise) {
    const auto& rows = spectralNoise.rows;
    if (rows.empty() || !std::all_of(rows.begin(), rows.end(), [](const ValueRow& row) { return row.reading; }))
        return {};
    NoiseFigures figures;
    double sum = 0.0;
    for (const ValueRow& row : rows) {
        const auto value = static_cast<float>(*row.reading);
        figures.lowest = std::min(figures.lowest.value_or(value), value);
        figures.highest = std::max(figures.highest.value_or(value), value);
        sum += std::sqrt(std::trunc(std::fabs(*row.reading)));
    }
    if (sum != 0.0) figures.ratio = 1230.0 / std::sqrt(sum);
    return figures;
}

std::optional<double> dropoutTotal(const MeasurementData& dropouts) {
    if (dropouts.rows.empty()) return std::nullopt;
    double total = 0.0;
    for (const ValueRow& row : dropouts.rows) {
        if (!row.reading) return std::nullopt;
        total += *row.reading;
    }
    return total;
}

} // namespace qvn
