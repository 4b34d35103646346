#pragma once
// Flutter and wow: every band row under its absolute maximum (flutter rows
// 200 Hz to 8 Hz, wow rows 6.3 Hz to 0.5 Hz). The master is not consulted.
#include "verdict/limits.h"
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

namespace qvn {

MeasurementVerdict judgeFlutterWow(const MeasurementData& test, const MeasurementData& master, const FlutterWowLimits& limits);

} // namespace qvn
