#include "station/station_name.h"

#include "station/station_environment.h"

#include <unistd.h>

namespace qvn {

std::string stationName(const std::string& setting) {
    if (!setting.empty()) return setting;
    if (std::string name = readStationEnvironment().stationName; !name.empty()) return name;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !*host) return "station";
    return host;
}

} // namespace qvn
