/*
 * Draws CP437 text into the framebuffer from bitmap fonts through setPixel, which drops what falls
 * off the screen. drawScreenText records the string in the text layer, then calls drawGlyph per
 * character; drawLargeText scales the glyphs in a loop of its own.
 */
#include "platform/video/screen_text.h"

#include "platform/font/psf_font.h"

#include <string>

namespace qvn {

namespace {
constexpr int GlyphWidth = 8;
}

void drawGlyph(Framebuffer& fb, TextFace face, int x, int y, uint8_t code, uint8_t colour) {
    const PsfFont& font = face == TextFace::Chart8x8 ? PsfFont::vga8() : PsfFont::vga16();
    const auto glyph = font.glyphForCp437(code);
    // The enum's value is the cell height, 8 or 16, so a taller glyph is cut to its cell.
    const int rows = static_cast<int>(face);
    for (int row = 0; row < static_cast<int>(glyph.size()) && row < rows; ++row)
        for (int bit = 0; bit < GlyphWidth; ++bit)
            if (glyph[static_cast<size_t>(row)] & (0x80 >> bit)) fb.setPixel(x + bit, y + row, colour);
}

void drawLargeText(Framebuffer& fb, int x, int y, std::string_view cp437, uint8_t colour, int scale) {
    const PsfFont& font = PsfFont::vga16();
    for (char c : cp437) {
        const auto glyph = font.glyphForCp437(static_cast<uint8_t>(c));
        // At scale 3, bit 2 of row 1 fills x + 6 to x + 8 and y + 3 to y + 5.
        for (int row = 0; row < static_cast<int>(glyph.size()); ++row)
            for (int bit = 0; bit < GlyphWidth; ++bit)
                if (glyph[static_cast<size_t>(row)] & (0x80 >> bit))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            fb.setPixel(x + bit * scale + dx, y + row * scale + dy, colour);
        x += GlyphWidth * scale;
    }
}

void drawScreenText(Framebuffer& fb, TextFace face, int x, int y, std::string_view cp437, uint8_t colour) {
    // Recorded before the loop, which moves x away from the first cell.
    fb.texts.add({x, y, face, static_cast<uint8_t>(colour & 0x0F), std::string(cp437)});
    for (char c : cp437) {
        drawGlyph(fb, face, x, y, static_cast<uint8_t>(c), colour);
        x += GlyphWidth;
    }
}

} // namespace qvn
