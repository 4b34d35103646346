#pragma once
// The frequency response against its master: each of the 16 rows of the value
// table within the deviation of its frequency band.
#include "verdict/limits.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

namespace qvn {

// The band that holds a row at `hz` (the first of them), nullptr when none does.
const FrequencyBand* frequencyBandOf(const FrequencyResponseLimits& limits, double hz);

MeasurementVerdict judgeFrequencyResponse(const MeasurementData& test, const MeasurementData& master, const FrequencyResponseLimits& limits);

} // namespace qvn
