// Pictures drawn the way the installed ones are, and the texts the picture kit finds on them.
#include "platform/pcx/picture_text_finder.h"

#include "platform/font/psf_font.h"
#include "platform/pgchart/chart_text.h"
#include "install/picture_painter.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(PictureTextFinder, FindsTextsInBothFacesWithTheirColours) {
    Framebuffer screen;
    Painter painter(screen);
    painter.fillRect(0, 0, 640, 480, 7);
    painter.fillRect(100, 100, 300, 40, 1);
    painter.text(110, 110, "Press a key 1 - 9", 15, PsfFont::vga16());
    drawChartText(screen, 20, 300, "-3.2 dB", 4);
    drawChartText(screen, 20, 312, "40 Hz", 0);
    drawChartText(screen, 300, 400, "+0.2", 0); // the chart face's '+' is the text face's '+' too

    const std::vector<ScreenText> texts = findPictureTexts(screen);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].cp437, "Press a key 1 - 9");
    EXPECT_EQ(texts[0].x, 110);
    EXPECT_EQ(texts[0].y, 110);
    EXPECT_EQ(texts[0].face, TextFace::Text8x16);
    EXPECT_EQ(texts[0].colour, 15);
    EXPECT_EQ(texts[1].cp437, "-3.2 dB");
    EXPECT_EQ(texts[1].face, TextFace::Chart8x8);
    EXPECT_EQ(texts[2].cp437, "40 Hz");
    EXPECT_EQ(texts[3].cp437, "+0.2");
    EXPECT_EQ(texts[3].face, TextFace::Chart8x8);
}

// A rule, a box and a lone dot are the picture's own shapes, not "_", "-" or ".".
TEST(PictureTextFinder, LinesAndDotsAloneAreNoText) {
    Framebuffer screen;
    Painter painter(screen);
    painter.fillRect(10, 50, 200, 1, 14);
    painter.fillRect(10, 80, 8, 1, 14);
    painter.frame(300, 300, 100, 50, 12);
    screen.setPixel(500, 400, 15);
    painter.fillRect(520, 400, 2, 2, 15);
    EXPECT_TRUE(findPictureTexts(screen).empty());
}

} // namespace
} // namespace qvn
