#pragma once
#include "station/station_environment.h"

#include <string>

namespace qvn {

// The name records are marked with: the station-name setting when given,
// else QVN_STATION when set, else the host name.
std::string stationName(const std::string& setting = {},
                        const StationEnvironment& environment = readStationEnvironment());

} // namespace qvn
