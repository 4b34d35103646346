#pragma once
// Flutter and wow: every band row under its absolute maximum (flutter rows
// 200 Hz to 8 Hz, wow rows 6.3 Hz to 0.5 Hz). The master is not consulted.
#include "verdict/limits.h"
#include "verdict/verdict.h"

#include <string_view>

namespace qvn {

inline constexpr size_t FlutterWowRows = 27;
inline constexpr size_t FlutterRows = 15; // the rows before are flutter, the rest wow

MeasurementVerdict judgeFlutterWow(std::string_view testValues, std::string_view masterValues,
                                   const FlutterWowLimits& limits);

} // namespace qvn
