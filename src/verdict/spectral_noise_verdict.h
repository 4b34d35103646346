#pragma once
// The spectral noise against its master: the signal-to-noise ratio of the 31
// bands no lower than the master's by more than the limit, the highest band
// no higher than the master's by more than the limit.
#include "verdict/limits.h"
#include "verdict/verdict.h"

#include <string_view>

namespace qvn {

inline constexpr size_t SpectralNoiseRows = 31;
// The failing rows of this measurement are the two figures of the noise block.
inline constexpr size_t HighestNoiseRow = 0;
inline constexpr size_t NoiseRatioRow = 1;

MeasurementVerdict judgeSpectralNoise(std::string_view testValues, std::string_view masterValues,
                                      const SpectralNoiseLimits& limits);

} // namespace qvn
