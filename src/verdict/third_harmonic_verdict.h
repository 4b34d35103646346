#pragma once
// The third harmonic distortion against its master, level row by level row
// (+20 dB down to -10 dB): not too far above the master, never above the maximum.
#include "verdict/limits.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

namespace qvn {

// The highest distortion a row may show beside the master's `master` percent.
double allowedThirdHarmonicPercent(const ThirdHarmonicLimits& limits, double master);

MeasurementVerdict judgeThirdHarmonic(const MeasurementData& test, const MeasurementData& master, const ThirdHarmonicLimits& limits);

} // namespace qvn
