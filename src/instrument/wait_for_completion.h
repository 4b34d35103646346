#pragma once
#include "core/station.h"

#include <string_view>

namespace qvn {

// Waits for the audio test set's service request after a measurement command and
// checks its serial-poll status; a roll it could not measure is rejected (rejectRoll).
// Returns false, after telling the operator, when no service request came within
// the station's time limit (StationOptions::srqTimeoutSeconds). A link to the bus
// lost during the wait throws GpibLinkLost, which stops the test (mainMenu).
// The polls come slowly until shortly before the shortest length seen of the
// measurement started by command (measurement_lengths).
bool waitForCompletion(Station& station, std::string_view command);

} // namespace qvn
