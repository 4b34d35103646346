#pragma once
// A failure the operator must see before the station goes on: its lines stay
// on the text screen until a key is pressed.
#include "core/station.h"

#include <string_view>

namespace qvn {

inline constexpr std::string_view PressAKeyText = "Press a key to go on";

// Switches to text mode when graphics are on show, prints `text` (its lines
// ending in a newline) at the cursor, then PressAKeyText, and waits for a key.
void showUntilKey(Station& station, std::string_view text);

} // namespace qvn
