#pragma once
// Control codes of the transport controller, each "B" and six digits, sent as 7 bytes.
#include <string_view>

namespace qvn {

// Start of the sequence, of every measurement step and of every single run.
constexpr std::string_view TransportStartCode = "B100100";
// Before and after each measurement, after the five-minute wait, on rejection, end of conditioning.
constexpr std::string_view TransportStopCode = "B200000";
// Once, after the flutter-and-wow step, before the five-minute wait.
constexpr std::string_view TransportWindCode = "B400000";
// Follows each of the codes above.
constexpr std::string_view TransportReleaseCode = "B000000";
// The conditioning run's back-and-forth codes.
constexpr std::string_view ConditioningForwardCode = "B100200";
constexpr std::string_view ConditioningPauseCode = "B200200";
constexpr std::string_view ConditioningBackCode = "B400400";

} // namespace qvn
