#pragma once
// A verdict as it is kept with a stored test: one JSON object (version 1),
// readable by anything that reads the archive. A text that is not such an
// object reads as NOT JUDGED, as does a test stored before verdicts.
#include "measurement/verdict.h"

#include <string>
#include <string_view>

namespace qvn {

inline constexpr int VerdictRecordVersion = 1;

std::string verdictRecordText(const TestVerdict& verdict);
TestVerdict parseVerdictRecord(std::string_view text);

// "frequency_response" .. "dropouts", as in the limits file.
std::string_view measurementKey(TestKind measurement);

} // namespace qvn
