#pragma once
// The noise block of the spectral noise screen: the lowest and highest of the
// 31 band values and the signal-to-noise ratio 1230 / sqrt(sum of sqrt(n)),
// n being the integer parts of the band levels without their minus signs.
#include <optional>
#include <string>
#include <string_view>

namespace qvn {

inline constexpr int NoiseBands = 31;
inline constexpr int NoiseExtremeDigits = 3;
inline constexpr int NoiseRatioDigits = 7;
// Shown instead of a ratio when every band counts 0 (no division by zero).
inline constexpr const char* NoRatioText = "--";

struct NoiseExtremes {
    float lowest = 0;
    float highest = 0;
};

// From the first 31 lines; a missing line (or file) counts as 0.
NoiseExtremes noiseExtremes(const std::string& curveFile);
NoiseExtremes noiseExtremesOf(std::string_view curveContent);

// nullopt when the sum is 0, for instance when the file cannot be opened.
std::optional<double> signalToNoiseRatio(const std::string& curveFile);
std::optional<double> signalToNoiseRatioOf(std::string_view curveContent);

// The ratio with seven significant digits, or NoRatioText.
std::string signalToNoiseText(const std::string& curveFile);

} // namespace qvn
