/*
 * Fills a Display, has rasterizeDisplay turn it into a Raster and compares chosen pixels with
 * colours taken from the palette or written out. Text cells are 8 by 16 pixels, so cell (row, col)
 * starts at pixel (8 * col, 16 * row). The flag passed to rasterizeDisplay is the blink phase of
 * the cursor.
 */
#include "platform/frontend/sdl/display_raster.h"

#include "platform/font/psf_font.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Puts red in the highest of three bytes, the form of the raster's pixels: {1, 2, 3} becomes
// 0x010203.
uint32_t packed(const Rgb& c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

// A cell is two neighbouring bytes of screen memory, the character first and its attribute after
// it.
void putCell(TextScreen& screen, int row, int col, uint8_t character, uint8_t attribute) {
    screen.memory()[TextScreen::offset(row, col)] = character;
    screen.memory()[TextScreen::offset(row, col) + 1] = attribute;
}

uint32_t at(const Raster& raster, int x, int y) { return raster.pixels[static_cast<size_t>(y) * raster.width + x]; }

TEST(DisplayRaster, TextCellsAreTheFontsGlyphsInTheirColours) {
    Display display;
    putCell(display.text, 2, 5, 'A', 0x1E); // yellow on blue
    display.text.cursorStart = 0x20;        // hidden
    Raster raster;
    rasterizeDisplay(display, true, raster);
    ASSERT_EQ(raster.width, 640);
    ASSERT_EQ(raster.height, 400);
    const auto glyph = PsfFont::vga16().glyphForCp437('A');
    const uint32_t yellow = packed(defaultVgaPalette()[14]), blue = packed(defaultVgaPalette()[1]);
    // A glyph byte is one scan line with its leftmost pixel in bit 7. Cell (2, 5) covers x 40 to
    // 47 and y 32 to 47.
    for (int line = 0; line < 16; ++line)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(at(raster, 5 * 8 + x, 2 * 16 + line), (glyph[line] & (0x80 >> x)) ? yellow : blue)
                << line << "," << x;
}

TEST(DisplayRaster, TheCursorBlinksInItsShape) {
    Display display;
    display.text.cursors[0] = {1, 1};
    display.text.cursorStart = 6;
    display.text.cursorEnd = 7;
    putCell(display.text, 1, 1, ' ', 0x07);
    Raster on, off;
    rasterizeDisplay(display, true, on);
    rasterizeDisplay(display, false, off);
    const uint32_t grey = packed(defaultVgaPalette()[7]);
    EXPECT_EQ(at(on, 8, 16 + 11), 0u);
    EXPECT_EQ(at(on, 8, 16 + 12), grey);
    EXPECT_EQ(at(on, 15, 16 + 15), grey);
    EXPECT_EQ(at(off, 8, 16 + 15), 0u);
}

TEST(DisplayRaster, ModeSevenShowsTheMonochromeLooks) {
    Display display(TextScreen::MonochromeMode);
    // Hidden, so that none of the pixels read below can come from the cursor.
    display.text.cursorStart = 0x20;
    putCell(display.text, 0, 0, ' ', 0x70); // reverse
    putCell(display.text, 0, 1, ' ', 0x01); // underline
    putCell(display.text, 0, 2, 0xDB, 0x0F); // bright full block
    putCell(display.text, 0, 3, 0xDB, 0x1E); // colour bits: bright, not yellow
    Raster raster;
    rasterizeDisplay(display, true, raster);
    EXPECT_EQ(at(raster, 0, 5), 0xAAAAAAu);
    EXPECT_EQ(at(raster, 8, 14), 0xAAAAAAu);
    EXPECT_EQ(at(raster, 8, 5), 0u);
    EXPECT_EQ(at(raster, 16, 5), 0xFFFFFFu);
    EXPECT_EQ(at(raster, 24, 5), 0xFFFFFFu);
}

TEST(DisplayRaster, GraphicsThroughTheCurrentPalette) {
    Display display;
    display.setGraphicsMode();
    display.graphics.palette[5] = {1, 2, 3};
    display.graphics.setPixel(639, 479, 5);
    Raster raster;
    // The pixel is the last one of the 640 by 480 picture, so a wrong width or height shows up
    // too.
    rasterizeDisplay(display, true, raster);
    ASSERT_EQ(raster.height, 480);
    EXPECT_EQ(at(raster, 639, 479), 0x010203u);
}

} // namespace
} // namespace qvn
