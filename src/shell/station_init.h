#pragma once
#include "station/station_options.h"

#include <filesystem>

namespace qvn {

// `qvn-station init`: prepares dir as a station directory, never overwriting
// a file that is there. Prints what it created; returns the exit code.
int initStationDirectory(const std::filesystem::path& dir, const StationOptions& options);

} // namespace qvn
