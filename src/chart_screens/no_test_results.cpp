/*
 * Sets text mode before clearing and homing the console, so the message stands alone at the top
 * until a key.
 */
#include "chart_screens/no_test_results.h"

#include "core/show_until_key.h"

#include <string>

namespace qvn {

Outcome showNoTestResultsYet(Station& station) {
    station.display().setDefaultTextMode();
    station.console().clearScreen();
    station.console().setCursor(0, 0);
    showUntilKey(station, std::string(NoTestResultsText) + "\n");
    return Outcome::ShowMenu;
}

} // namespace qvn
