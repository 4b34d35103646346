#pragma once
// A text screen of its own for what the operator must read before the station
// goes on: a heading, its details wrapped inside the screen, and a last line;
// until a key, or for a moment when no key is asked for.
#include "core/station.h"

#include <string>
#include <vector>

namespace qvn {

enum class NoticeWait { ForAKey, InPassing };

// The same words go to the standard output first, for a station run without a screen to read.
void showNoticeScreen(Station& station, const std::string& heading, const std::vector<std::string>& details,
                      const std::string& lastLine, NoticeWait wait);

} // namespace qvn
