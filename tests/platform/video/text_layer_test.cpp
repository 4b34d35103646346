#include "platform/video/text_layer.h"

#include "platform/pcx/picture_kit.h"
#include "platform/pgchart/chart_text.h"
#include "platform/video/display.h"
#include "platform/video/screen_dump.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(TextLayer, KeepsWhatIsWrittenAsItWasWritten) {
    Framebuffer screen;
    drawChartText(screen, 16, 24, "0.5", 2);
    drawChartText(screen, 492, 186, " db Level | Freq", 7);
    EXPECT_EQ(screen.texts.texts(), (std::vector<ScreenText>{{16, 24, TextFace::Chart8x8, 2, "0.5"},
                                                              {492, 186, TextFace::Chart8x8, 7, " db Level | Freq"}}));
    // One blank separates the colour from the text, so the second text's own leading blank shows
    // as two after the 7.
    EXPECT_EQ(screenTextsAsLines(screen.texts), "16 24 8x8 2 0.5\n492 186 8x8 7  db Level | Freq\n");
}

// The lines read back give the texts they were written from: blanks at either end of a
// text, characters beyond ASCII and both faces come back as they were.
TEST(TextLayer, ItsLinesReadBackAsTheTexts) {
    const std::vector<ScreenText> texts = {{16, 24, TextFace::Chart8x8, 2, "0.5"},
                                           {492, 186, TextFace::Chart8x8, 7, " db Level | Freq "},
                                           {-8, 470, TextFace::Text8x16, 15, "\xB0 elapsed \xE6s \x81"}};
    EXPECT_EQ(screenTextsFromLines(screenTextsAsLines(texts)), texts);
    EXPECT_EQ(screenTextsFromLines(""), std::vector<ScreenText>{});
}

TEST(TextLayer, LinesThatAreNoTextsAreRefused) {
    for (const char* lines : {"16 24 8x8 2 0.5", // the line cut short
                              "16 24 8x9 2 0.5\n", "16 24 8x8 16 0.5\n", "16 x 8x8 2 0.5\n", "16 24 8x8\n",
                              "16 24 8x8 2 \xE2\x82\xAC\n", // the euro sign has no code in CP437
                              "16  24 8x8 2 0.5\n", "16 24 8x8 2 0.5\n\n"})
        EXPECT_EQ(screenTextsFromLines(lines), std::nullopt) << lines;
}

TEST(TextLayer, ATextWrittenOverAnotherReplacesIt) {
    Framebuffer screen;
    drawChartText(screen, 100, 100, "-0.4", 4);
    drawChartText(screen, 100, 100, "+0.3", 4);
    ASSERT_EQ(screen.texts.texts().size(), 1u);
    EXPECT_EQ(screen.texts.texts()[0].cp437, "+0.3");
}

TEST(TextLayer, GoneWithTheScreenOrWhatIsDrawnOverIt) {
    Display display;
    display.setGraphicsMode();
    PictureKit kit(display);
    kit.drawText(40, 400, "Step 3 of 6: maximum output", 15);
    kit.drawText(40, 420, "\xB0 elapsed", 15); // CP437 as it stands: the degree sign
    // The box begins at row 415 and covers the text that starts at row 420; the one starting at
    // row 400 stays listed.
    kit.fillBox(30, 415, 300, 30, 1);
    ASSERT_EQ(display.graphics.texts.texts().size(), 1u);
    EXPECT_EQ(display.graphics.texts.texts()[0].face, TextFace::Text8x16);
    EXPECT_EQ(display.graphics.pixel(35, 430), 1);
    display.setGraphicsMode();
    EXPECT_TRUE(display.graphics.texts.texts().empty());
    // A new entry, so that clear() has something to remove.
    kit.drawText(40, 400, "x", 15);
    display.graphics.clear();
    EXPECT_TRUE(display.graphics.texts.texts().empty());
}

} // namespace
} // namespace qvn
