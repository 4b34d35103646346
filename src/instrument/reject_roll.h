#pragma once
#include "core/station.h"

#include <string_view>

namespace qvn {

// Tells the operator the roll cannot be tested, stops the transport and throws
// UntestableRoll naming the measurement command the test set could not make.
// Returns only when one of its bus operations fails.
void rejectRoll(Station& station, std::string_view command);

} // namespace qvn
