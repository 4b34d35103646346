#pragma once
// The frequency response against its master: each of the 16 rows of the value
// table within the deviation of its frequency band.
#include "verdict/limits.h"
#include "verdict/verdict.h"

#include <string_view>

namespace qvn {

inline constexpr size_t FrequencyResponseRows = 16;

MeasurementVerdict judgeFrequencyResponse(std::string_view testValues, std::string_view masterValues,
                                          const FrequencyResponseLimits& limits);

} // namespace qvn
