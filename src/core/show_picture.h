#pragma once
// Pictures shown full screen through the picture kit, in the kit's call order.
#include "core/station.h"

#include <string>

namespace qvn {

// The station's three pictures.
inline constexpr const char* StartPicture = "Machine.PCX";
inline constexpr const char* MainMenuPicture = "Main.pcx";
inline constexpr const char* WaitPicture = "Waitms.pcx";

inline constexpr const char* NoStationFilesText = "No station files here: run qvn-station init in this directory";

// Whether the current directory holds any of the three pictures, which
// `qvn-station init` writes: a directory without them is no station directory.
bool stationFilesHere();

// Shows the picture file in graphics mode and leaves it on screen; the kit's
// errors are printed as they come. In a directory without the station's files
// NoStationFilesText stands on the text screen instead.
void showPicture(Station& station, const std::string& name);
// Shows the start picture for three seconds, then returns to the default text mode.
void showStartPicture(Station& station);

} // namespace qvn
