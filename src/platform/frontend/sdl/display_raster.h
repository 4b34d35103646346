#pragma once
// The display as a picture of 32-bit 0xRRGGBB pixels, the way a VGA monitor
// showed it: text mode as 80x25 cells of the 8x16 font (640x400), graphics mode
// as the 640x480 framebuffer through its palette.
#include "platform/video/display.h"

#include <cstdint>
#include <vector>

namespace qvn {

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // row by row, 0xRRGGBB
};

// Text cells are 8x16 pixels; the attribute's high bit gives a bright background (no blinking).
// Mode 7 draws the monochrome adapter's attributes (normal, bright, underline, reverse, hidden).
// cursorPhaseOn: the blinking cursor is in its visible half.
void rasterizeDisplay(const Display& display, bool cursorPhaseOn, Raster& out);

} // namespace qvn
