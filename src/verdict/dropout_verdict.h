#pragma once
// Dropouts: the count of each of the eleven time rows on the screen (220 s
// down to 20 s) and their total under their maxima. The master is not consulted.
#include "verdict/limits.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

namespace qvn {

MeasurementVerdict judgeDropouts(const MeasurementData& test, const MeasurementData& master, const DropoutLimits& limits);

} // namespace qvn
