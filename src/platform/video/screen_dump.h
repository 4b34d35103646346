#pragma once
// Screen dumps: a text screen as NNNN.txt (25 lines of 80 characters, UTF-8)
// and NNNN.attr (25 lines of 160 hex digits), a graphics screen as NNNN.png.
#include "platform/video/display.h"

#include <string>

namespace qvn {

std::string textScreenAsUtf8(const TextScreen& screen);
std::string textScreenAttributesAsHex(const TextScreen& screen);

// Writes the screen on show as dir/NNNN.{txt,attr} or dir/NNNN.png; false on a write error.
bool dumpDisplay(const Display& display, const std::string& dir, unsigned long long number);

} // namespace qvn
