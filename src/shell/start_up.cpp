#include "shell/start_up.h"

#include "shell/main_menu.h"
#include "shell/show_picture.h"

namespace qvn {

void startUp(Station& station) {
    showStartPicture(station);
    mainMenu(station);
}

} // namespace qvn
