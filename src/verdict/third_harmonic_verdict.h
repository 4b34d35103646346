#pragma once
// The third harmonic distortion against its master, level row by level row
// (+20 dB down to -10 dB): not too far above the master, never above the maximum.
#include "verdict/limits.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

namespace qvn {

MeasurementVerdict judgeThirdHarmonic(const MeasurementData& test, const MeasurementData& master, const ThirdHarmonicLimits& limits);

} // namespace qvn
