#pragma once
// The judgement of a whole test: a pure function of the value files of the
// roll under test and of its master, and of the limits.
#include "verdict/limits.h"
#include "verdict/verdict.h"

#include <array>
#include <string>
#include <string_view>

namespace qvn {

// The content of each measurement's value file, in JudgedMeasurements order.
using MeasurementValues = std::array<std::string, MeasurementCount>;

// NOT JUDGED for a measurement without limits.
MeasurementVerdict judgeMeasurement(TestKind measurement, std::string_view testValues, std::string_view masterValues,
                                    const Limits& limits);

// Every measurement and their combined verdict; limitsHash is left to the caller.
TestVerdict judgeTest(const MeasurementValues& test, const MeasurementValues& master, const Limits& limits);

} // namespace qvn
