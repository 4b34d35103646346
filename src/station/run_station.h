#pragma once
#include "platform/exit_code.h"
#include "station/station_environment.h"
#include "station/station_options.h"

namespace qvn {

// Builds the station, runs it from the start picture until it ends, and
// re-executes the program for a warm restart. Returns why it ended there.
ExitCode runStation(const StationOptions& options, const StationEnvironment& environment);

} // namespace qvn
