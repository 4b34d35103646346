#pragma once
// Dropouts: the count of each of the eleven time rows on the screen (220 s
// down to 20 s) and their total under their maxima. The master is not consulted.
#include "verdict/limits.h"
#include "verdict/verdict.h"

#include <string_view>

namespace qvn {

inline constexpr size_t DropoutRows = 11;
inline constexpr size_t DropoutTotalRow = DropoutRows; // the failing row of the total: no row of the table

MeasurementVerdict judgeDropouts(std::string_view testValues, std::string_view masterValues,
                                 const DropoutLimits& limits);

} // namespace qvn
