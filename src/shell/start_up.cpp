#include "shell/start_up.h"

#include "archive/send_spooled_tests.h"
#include "archive/stale_temporaries.h"
#include "shell/limits_notice.h"
#include "shell/main_menu.h"
#include "core/show_picture.h"

#include <iostream>

namespace qvn {

void startUp(Station& station) {
    if (!stationFilesHere()) std::cerr << NoStationFilesText << std::endl;
    showStartPicture(station);
    // The station holds its directory's lock by now: what a killed run left is its own.
    removeStaleTemporaries();
    sendSpooledTestsAtStartUp(station);
    showLimitsNotice(station);
    mainMenu(station);
}

} // namespace qvn
