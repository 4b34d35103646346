#pragma once
// Pictures shown full screen through the picture kit, in the kit's call order.
#include "core/station.h"

#include <string>

namespace qvn {

// The station's three pictures.
inline constexpr const char* StartPicture = "Machine.PCX";
inline constexpr const char* MainMenuPicture = "Main.pcx";
inline constexpr const char* WaitPicture = "Waitms.pcx";

// Shows the picture file in graphics mode and leaves it on screen; the kit's
// errors are printed as they come.
void showPicture(Station& station, const std::string& name);
// Shows the start picture for three seconds, then returns to the default text mode.
void showStartPicture(Station& station);

} // namespace qvn
