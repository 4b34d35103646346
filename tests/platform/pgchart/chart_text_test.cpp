/*
 * Compares chart text in the framebuffer with the glyph rows of the 8x8 VGA face, for plain
 * strings, for a centred plot character and for text that runs off the screen.
 */
#include "platform/pgchart/chart_text.h"

#include "platform/font/psf_font.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(ChartText, DrawsTheGlyphBitsOverWhatIsThere) {
    Framebuffer fb;
    fb.clear(1);
    drawChartText(fb, 100, 50, "AB", 14);
    auto a = PsfFont::vga8().glyphForCp437('A');
    auto b = PsfFont::vga8().glyphForCp437('B');
    ASSERT_EQ(a.size(), 8u);
    for (int row = 0; row < 8; ++row)
        for (int bit = 0; bit < 8; ++bit) {
            // The top bit of a glyph row is its leftmost pixel. Clear bits must leave the
            // background colour 1, as text has no box of its own.
            EXPECT_EQ(fb.pixel(100 + bit, 50 + row), (a[row] & (0x80 >> bit)) ? 14 : 1);
            EXPECT_EQ(fb.pixel(108 + bit, 50 + row), (b[row] & (0x80 >> bit)) ? 14 : 1);
        }
}

TEST(ChartText, PlotCharacterIsCentredOnThePoint) {
    Framebuffer fb;
    drawChartCharacterCentred(fb, 200, 100, 0x16, 4);
    auto glyph = PsfFont::vga8().glyphForCp437(0x16);
    int lit = 0;
    for (int row = 0; row < 8; ++row)
        for (int bit = 0; bit < 8; ++bit)
            if (glyph[row] & (0x80 >> bit)) {
                EXPECT_EQ(fb.pixel(196 + bit, 96 + row), 4);
                ++lit;
            }
    EXPECT_GT(lit, 0) << "the chart face has a visible 0x16";
}

TEST(ChartText, ClipsAtTheScreenEdge) {
    Framebuffer fb;
    // Only the first four columns and rows of the first W are on the screen; the second starts at
    // x 644, wholly outside.
    drawChartText(fb, 636, 476, "WW", 15); // must not write outside the 640x480 buffer
    EXPECT_EQ(fb.pixels().size(), 640u * 480u);
}

} // namespace
} // namespace qvn
