#pragma once
#include "instrument/bench_control.h"
#include "core/station.h"

#include <string_view>

namespace qvn {

// How the test set answered a measurement command.
enum class MeasurementAnswer {
    Accepted,         // it asked for service and could measure the roll
    Rejected,         // it asked for service but could not measure the roll
    NoServiceRequest, // it did not ask for service within the time limit
};

// Waits for the audio test set's service request after a measurement command and
// reads its serial-poll status; an accepted measurement teaches its length
// (measurement_lengths). The polls come slowly until shortly before the shortest
// length seen of the measurement started by command. A link to the bus lost
// during the wait throws GpibLinkLost, which stops the test (mainMenu).
MeasurementAnswer awaitMeasurement(BenchControl& bench, std::string_view command);

// The same, and what the operator sees of it: a roll the test set could not
// measure is rejected (rejectRoll). Returns false, after telling the operator,
// when no service request came within the station's time limit
// (StationOptions::srqTimeoutSeconds).
bool waitForCompletion(Station& station, std::string_view command);

} // namespace qvn
