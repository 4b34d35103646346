/*
 * Draws the bus line into framebuffers and checks both sides of its contract: hasBusLine
 * recognises the line by the colours found there, and writeBusLine keeps inside the line's
 * rectangle however long the name is.
 */
#include "shell/bus_line.h"

#include "platform/pgchart/chart_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qvn {
namespace {

TEST(BusLine, IsFoundOnlyWhereItsPaperAndInkAreAndWrittenThere) {
    Framebuffer screen;
    EXPECT_FALSE(hasBusLine(screen)) << "a screen of another colour has no bus line";
    writeBusLine(screen, "SIMULATED BENCH");
    EXPECT_TRUE(hasBusLine(screen));
    // One changed pixel, in the line's bottom row, is enough to make the line unrecognised.
    screen.setPixel(BusLineCentreX, BusLineTop + BusLineHeight - 1, 2);
    EXPECT_FALSE(hasBusLine(screen)) << "an operator's own picture is left as it is";
}

TEST(BusLine, ALongNameIsCutToTheLine) {
    // One letter per chart cell fills the width, so three more must change no pixel.
    const std::string fits(BusLineWidth / ChartCellSize, 'W');
    Framebuffer cut, longer;
    writeBusLine(cut, fits);
    writeBusLine(longer, fits + "XYZ");
    EXPECT_EQ(cut.pixels(), longer.pixels());
    const auto inLine = [](int x, int y) {
        return y >= BusLineTop && y < BusLineTop + BusLineHeight && x >= BusLineCentreX - BusLineWidth / 2 &&
               x < BusLineCentreX + BusLineWidth / 2;
    };
    for (int y = 0; y < Framebuffer::Height; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x) {
            ASSERT_TRUE(cut.pixel(x, y) == 0 || inLine(x, y)) << "drawn outside the line at " << x << "," << y;
        }
}

} // namespace
} // namespace qvn
