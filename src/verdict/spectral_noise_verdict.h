#pragma once
// The spectral noise against its master: the signal-to-noise ratio of the 31
// bands no lower than the master's by more than the limit, the highest band
// no higher than the master's by more than the limit.
#include "verdict/limits.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

namespace qvn {

// Its failing rows are the noise block's figures (HighestNoiseFigure, NoiseRatioFigure).
MeasurementVerdict judgeSpectralNoise(const MeasurementData& test, const MeasurementData& master, const SpectralNoiseLimits& limits);

} // namespace qvn
