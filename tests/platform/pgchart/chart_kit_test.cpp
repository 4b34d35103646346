/*
 * Checks on a bare framebuffer that ChartKit resolves a label's colour index through its palette,
 * keeps the resolved colour for later drawing, and restores the palette defaults on initialise.
 */
#include "platform/pgchart/chart_kit.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(ChartKit, LabelColourComesFromTheSelectedEntryAndBecomesTheDrawingColour) {
    Framebuffer fb;
    ChartKit kit(fb);
    kit.initialise();
    // Set after initialise, which would put entry 1 back to its default. The other cases use
    // defaults, where entry 5 holds colour 4.
    kit.palette()[1].colour = 2;
    struct Case {
        int index;
        uint8_t colour;
    };
    const Case cases[] = {{1, 2}, {5, 4}, {8, 7}, {15, 14}};
    for (const Case& c : cases) {
        kit.writeLabel(10, 10, "\xDB", c.index); // a full block lights the whole cell
        EXPECT_EQ(fb.pixel(13, 13), c.colour) << "index " << c.index;
        EXPECT_EQ(kit.currentColour(), c.colour);
        kit.setPixel(300, 300);
        EXPECT_EQ(fb.pixel(300, 300), c.colour);
    }
}

TEST(ChartKit, InitialiseResetsThePalette) {
    Framebuffer fb;
    ChartKit kit(fb);
    kit.palette()[2].colour = 4;
    kit.palette()[2].lineStyle = 0xFCFC;
    kit.initialise();
    EXPECT_EQ(kit.palette()[2].colour, 1);
    EXPECT_EQ(kit.palette()[2].lineStyle, 0xFFFF);
}

} // namespace
} // namespace qvn
