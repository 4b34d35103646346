#pragma once
// The maximum output against its master: the three 1 dB compression numbers
// (derived_figures.h) no lower than the master's
// by more than the limit. Less output is the worse side.
#include "verdict/limits.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

namespace qvn {

MeasurementVerdict judgeMaximumOutput(const MeasurementData& test, const MeasurementData& master, const MaximumOutputLimits& limits);

} // namespace qvn
