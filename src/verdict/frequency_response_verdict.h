#pragma once
// The frequency response against its master: each of the 16 rows of the value
// table within the deviation of its frequency band.
#include "verdict/limits.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

namespace qvn {

MeasurementVerdict judgeFrequencyResponse(const MeasurementData& test, const MeasurementData& master, const FrequencyResponseLimits& limits);

} // namespace qvn
