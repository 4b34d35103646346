#include "platform/pgchart/chart_text.h"

#include "platform/font/psf_font.h"

namespace qvn {

namespace {

void drawGlyph(Framebuffer& fb, int x, int y, uint8_t code, uint8_t colour) {
    auto glyph = PsfFont::vga8().glyphForCp437(code);
    for (size_t row = 0; row < glyph.size() && row < ChartCellSize; ++row)
        for (int bit = 0; bit < ChartCellSize; ++bit)
            if (glyph[row] & (0x80 >> bit)) fb.setPixel(x + bit, y + static_cast<int>(row), colour);
}

} // namespace

void drawChartText(Framebuffer& fb, int x, int y, std::string_view text, uint8_t colour) {
    for (char c : text) {
        drawGlyph(fb, x, y, static_cast<uint8_t>(c), colour);
        x += ChartCellSize;
    }
}

void drawChartCharacterCentred(Framebuffer& fb, int cx, int cy, uint8_t code, uint8_t colour) {
    drawGlyph(fb, cx - ChartCellSize / 2, cy - ChartCellSize / 2, code, colour);
}

} // namespace qvn
