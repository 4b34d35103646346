#pragma once
// Text in the chart library's 8x8 character cells (the CP437 chart face),
// written over whatever is on the screen: only the glyph's set bits are drawn.
#include "platform/video/framebuffer.h"

#include <string_view>

namespace qvn {

constexpr int ChartCellSize = 8;

// (x, y) is the upper-left corner of the first cell; bytes are CP437 codes. The text is
// also kept in the screen's text layer.
void drawChartText(Framebuffer& fb, int x, int y, std::string_view text, uint8_t colour);
// One character centred on (cx, cy), as a plot character marks a data point (a mark, not a text:
// it stays out of the text layer).
void drawChartCharacterCentred(Framebuffer& fb, int cx, int cy, uint8_t code, uint8_t colour);

constexpr int chartTextWidth(std::string_view text) { return static_cast<int>(text.size()) * ChartCellSize; }

} // namespace qvn
