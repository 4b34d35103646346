#pragma once
// The command line as the composition root sees it; nothing below src/station/
// knows it.
#include "platform/frontend/frontend_options.h"
#include "platform/isam/pg_connection.h"

#include <optional>
#include <string>
#include <vector>

namespace qvn {

struct StationOptions {
    DisplayChoice display = DisplayChoice::Automatic;
    std::string clock = "real";       // real | virtual | scaled:N
    std::string bus;                  // sim[:SCENARIO] | prologix:HOST:PORT | prologix:DEVICE | ... (empty: station.conf)
    std::string keys;                 // key script text (headless)
    std::string keysFile;             // key script read from a file, after keys
    std::string tracePath;
    std::string dumpDir;
    std::optional<std::string> startTime; // YYYY-MM-DDTHH:MM:SS local
    std::string archive;                  // archive URL (empty: the local "oxfile")
    std::string stationName;              // marks the records it stores (empty: QVN_STATION or the host name)
    std::string printer;                  // where prints go instead of the driver's destination
    int scale = 0;                        // SDL window scale, 0 = fit
    bool fullscreen = false;
    bool mute = false;
    int srqTimeoutSeconds = 30 * 60;      // longest wait for a service request
    std::string stationDir;               // where the station works (empty: the current directory)
    int dbTimeoutSeconds = DefaultDatabaseTimeoutSeconds; // longest statement or lock wait of the plant database

    // Carried across a warm restart.
    bool restarted = false;
    int resumeKeysFd = -1;                // the keys left, in a file carried across the restart
    unsigned long long resumeClockMs = 0;
    unsigned long long resumeDumpNumber = 0;
    long long resumeWallTime = 0;

    // The arguments the program was started with, for the warm restart.
    std::vector<std::string> argv;
};

} // namespace qvn
