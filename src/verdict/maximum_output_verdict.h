#pragma once
// The maximum output against its master: the three 1 dB compression numbers
// (averages of the value rows 1-7, 8-14 and 15-21) no lower than the master's
// by more than the limit. Less output is the worse side.
#include "verdict/limits.h"
#include "verdict/verdict.h"

#include <string_view>

namespace qvn {

inline constexpr size_t MaximumOutputRows = 21;
inline constexpr size_t CompressionNumberCount = 3; // failing row g: value rows 7g+1 to 7g+7

MeasurementVerdict judgeMaximumOutput(std::string_view testValues, std::string_view masterValues,
                                      const MaximumOutputLimits& limits);

} // namespace qvn
