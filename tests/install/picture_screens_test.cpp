#include "install/picture_screens.h"

#include "shell/bus_line.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

// The installed menu picture draws its bus line where the main menu looks for it and
// writes the bus in use, in the line's paper and ink, its text centred on the line.
TEST(MainMenuPicture, DrawsTheBusLineWhereTheMenuWritesTheBusInUse) {
    Framebuffer screen;
    drawMainMenuPicture(screen);
    EXPECT_TRUE(hasBusLine(screen));

    const int left = BusLineCentreX - BusLineWidth / 2;
    int minX = Framebuffer::Width, maxX = -1, minY = Framebuffer::Height, maxY = -1;
    for (int y = BusLineTop - BusLineHeight; y < BusLineTop + 2 * BusLineHeight; ++y)
        for (int x = left; x < left + BusLineWidth; ++x)
            if (screen.pixel(x, y) == BusLineInk) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "no text on the bus line";
    EXPECT_GE(minY, BusLineTop);
    EXPECT_LT(maxY, BusLineTop + BusLineHeight);
    EXPECT_LE(std::abs((minX + maxX + 1) / 2 - BusLineCentreX), 4) << "from " << minX << " to " << maxX;
}

} // namespace
} // namespace qvn
