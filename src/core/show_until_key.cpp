/*
 * Prints lines and a prompt on the text screen, then blocks until a key, which is discarded.
 */
#include "core/show_until_key.h"

#include <string>

namespace qvn {

void showUntilKey(Station& station, std::string_view text) {
    if (station.display().inGraphics()) station.display().setDefaultTextMode();
    station.printText(text);
    station.printText(std::string(PressAKeyText) + "\n");
    station.readKey();
}

} // namespace qvn
