#pragma once
#include "core/outcome.h"
#include "core/station.h"

namespace qvn {

// The main menu loop: shows "Main.pcx", runs the chosen function, shows the
// menu again when it is done. Returns when a function stops on a failed bus
// operation, or on key 8, with the cursor at row 0, column 0. Key 7 ends the
// program with exit code 0; key 6 restarts it.
Outcome mainMenu(Station& station);

} // namespace qvn
