#pragma once
// The significant digits the chart screens write the derived figures with
// (significant_digits.h): every reader that shows them as the screens do takes them from here.
namespace qvn {

inline constexpr int CompressionAverageDigits = 2;
inline constexpr int NoiseExtremeDigits = 3;
inline constexpr int NoiseRatioDigits = 7;

} // namespace qvn
