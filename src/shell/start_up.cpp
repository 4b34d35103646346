#include "shell/start_up.h"

#include "archive/spool_at_start_up.h"
#include "shell/limits_notice.h"
#include "shell/main_menu.h"
#include "core/show_picture.h"
#include "storage/stale_temporaries.h"

#include <iostream>

namespace qvn {

void startUp(Station& station) {
    if (!stationFilesHere()) std::cerr << NoStationFilesText << std::endl;
    showStartPicture(station);
    // The station holds its directory's lock by now: what a killed run left is its own.
    removeStaleTemporaries();
    sendAndTellSpooledTests(station);
    showLimitsNotice(station);
    mainMenu(station);
}

} // namespace qvn
