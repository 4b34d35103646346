/*
 * Picks the station's name from the setting, else the environment, else the host name, else
 * "station".
 */
#include "station/station_name.h"

#include <unistd.h>

namespace qvn {

std::string stationName(const std::string& setting, const StationEnvironment& environment) {
    if (!setting.empty()) return setting;
    if (!environment.stationName.empty()) return environment.stationName;
    // The last byte stays zero, so the name is terminated even when cut short.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !*host) return "station";
    return host;
}

} // namespace qvn
