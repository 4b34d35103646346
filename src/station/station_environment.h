#pragma once
// Everything the station takes from its environment, read in this one place.
#include <string>

namespace qvn {

struct StationEnvironment {
    std::string archive;           // QVN_ARCHIVE: the archive when --archive is not given
    std::string stationName;       // QVN_STATION: the station's name when --station-name is not given
    std::string fontDir;           // QVN_FONT_DIR: where the console fonts are, instead of console-setup's folder
    bool graphicalSession = false; // DISPLAY or WAYLAND_DISPLAY: a desktop to open the window on
    std::string stationDir;        // QVN_STATION_DIR: the station directory when --station-dir is not given
    std::string libgpibPath;       // QVN_LIBGPIB: the linux-gpib library instead of the system's libgpib.so.0
    std::string replayResume;      // QVN_REPLAY_RESUME: set by a replay for its run after a warm restart
    std::string handedOnLock;      // QVN_STATION_LOCK_FD: the station lock a warm restart passed on
    std::string timeZone;          // TZ: the time zone of local times (checked, the C library reads it itself)
};

StationEnvironment readStationEnvironment();

} // namespace qvn
