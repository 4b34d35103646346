#pragma once
// The line of the main menu that names the last automatic test, its verdict
// in its colour and the time it ended, until the next test starts. Like the
// bus line it is written only over the station's own picture, in the well's
// free strip between the reel and "READY".
#include "platform/video/framebuffer.h"
#include "results/last_test_file.h"

#include <cstdint>

namespace qvn {

inline constexpr int LastTestLineCentreX = 502;
inline constexpr int LastTestLineTop = 342;
inline constexpr int LastTestLineWidth = 184;
inline constexpr int LastTestLineHeight = 16;
inline constexpr uint8_t LastTestLinePaper = 1; // the well's navy

// Whether the screen has the strip for the line: only the well's paper there.
bool hasLastTestLine(const Framebuffer& screen);

// "OX-11R7 FAIL 02:19" centred on the strip, the roll cut so that verdict and time always show.
void writeLastTestLine(Framebuffer& screen, const LastTest& test);

} // namespace qvn
