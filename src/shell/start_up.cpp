#include "shell/start_up.h"

#include "archive/send_spooled_tests.h"
#include "shell/limits_notice.h"
#include "shell/main_menu.h"
#include "core/show_picture.h"

namespace qvn {

void startUp(Station& station) {
    showStartPicture(station);
    sendSpooledTestsAtStartUp(station);
    showLimitsNotice(station);
    mainMenu(station);
}

} // namespace qvn
