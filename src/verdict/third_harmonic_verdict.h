#pragma once
// The third harmonic distortion against its master, level row by level row
// (+20 dB down to -10 dB): not too far above the master, never above the maximum.
#include "verdict/limits.h"
#include "verdict/verdict.h"

#include <string_view>

namespace qvn {

inline constexpr size_t ThirdHarmonicRows = 31;

MeasurementVerdict judgeThirdHarmonic(std::string_view testValues, std::string_view masterValues,
                                      const ThirdHarmonicLimits& limits);

} // namespace qvn
