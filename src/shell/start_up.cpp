#include "shell/start_up.h"

#include "archive/spool_at_start_up.h"
#include "shell/limits_notice.h"
#include "shell/main_menu.h"
#include "core/show_picture.h"
#include "platform/files/disk_reserve.h"
#include "storage/archive_copies_check.h"
#include "storage/stale_temporaries.h"

#include <iostream>

namespace qvn {

void startUp(Station& station) {
    if (!stationFilesHere()) std::cerr << NoStationFilesText << std::endl;
    showStartPicture(station);
    // The station holds its directory's lock by now: what a killed run left is its own.
    removeStaleTemporaries();
    // Before the kept tests go in, so that only stores made before this start count. A plant
    // station's start waits for no database: its copies are made good by the roll's next store.
    if (station.settings().archive.empty()) checkArchiveCopies(station.isam());
    // Room for a test measured on a full disk, taken back after one once there is room.
    if (stationFilesHere()) keepDiskReserve();
    sendAndTellSpooledTests(station);
    showLimitsNotice(station);
    mainMenu(station);
}

} // namespace qvn
