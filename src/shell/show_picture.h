#pragma once
#include "station/station.h"

namespace qvn {

// Shows the picture named by the current picture name in graphics mode and leaves it on screen.
void showPicture(Station& station);
// Shows "Machine.PCX" for three seconds, then returns to the default text mode.
void showStartPicture(Station& station);

} // namespace qvn
