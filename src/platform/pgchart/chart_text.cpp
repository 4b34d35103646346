/*
 * Draws the chart's texts and plot marks through the shared screen text functions, with the face
 * fixed to Chart8x8.
 */
#include "platform/pgchart/chart_text.h"

#include "platform/video/screen_text.h"

namespace qvn {

void drawChartText(Framebuffer& fb, int x, int y, std::string_view text, uint8_t colour) {
    drawScreenText(fb, TextFace::Chart8x8, x, y, text, colour);
}

void drawChartCharacterCentred(Framebuffer& fb, int cx, int cy, uint8_t code, uint8_t colour) {
    // Half a cell is 4, so centre (100, 50) puts the glyph's corner at (96, 46).
    drawGlyph(fb, TextFace::Chart8x8, cx - ChartCellSize / 2, cy - ChartCellSize / 2, code, colour);
}

} // namespace qvn
