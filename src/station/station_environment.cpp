/*
 * Copies the process environment into one plain struct, where an unset variable and an empty one
 * look the same, so the code that uses it needs to test only for empty.
 */
#include "station/station_environment.h"

#include "station/station_lock.h"

#include <cstdlib>

namespace qvn {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // A std::string cannot be built from the null that getenv returns for an unset name.
    return value ? value : "";
}

} // namespace

StationEnvironment readStationEnvironment() {
    return {.archive = variable("QVN_ARCHIVE"),
            .stationName = variable("QVN_STATION"),
            .fontDir = variable("QVN_FONT_DIR"),
            .graphicalSession = !variable("DISPLAY").empty() || !variable("WAYLAND_DISPLAY").empty(),
            .stationDir = variable("QVN_STATION_DIR"),
            .libgpibPath = variable("QVN_LIBGPIB"),
            .replayResume = variable("QVN_REPLAY_RESUME"),
            .handedOnLock = variable(HandedOnLockVariable),
            .timeZone = variable("TZ")};
}

} // namespace qvn
