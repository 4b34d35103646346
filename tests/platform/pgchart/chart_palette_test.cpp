/*
 * Checks the two halves of a palette lookup: reset fills the sixteen entries for a given number of
 * colours, and entryForColourIndex maps any index a caller may pass to one of them.
 */
#include "platform/pgchart/chart_palette.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(ChartPalette, ResetGivesTheDefaultColoursIn16Colours) {
    ChartPalette palette;
    palette[3].colour = 9;
    palette[3].lineStyle = 0x1234;
    palette.reset(16);
    EXPECT_EQ(palette[0].colour, 0);
    EXPECT_EQ(palette[1].colour, 15);
    for (int k = 2; k < 16; ++k) EXPECT_EQ(palette[k].colour, k - 1) << "entry " << k;
    for (int k = 0; k < 16; ++k) EXPECT_EQ(palette[k].lineStyle, ChartPalette::SolidLine) << "entry " << k;
}

TEST(ChartPalette, ResetWrapsColoursInModesOfFewerColours) {
    ChartPalette palette;
    palette.reset(4);
    // ((k - 2) mod 3) + 1 for entries 2 to 15
    const int expected[16] = {0, 15, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(palette[k].colour, expected[k]) << "entry " << k;
}

TEST(ChartPalette, ColourIndexSelectsEntry) {
    struct Case {
        int index, entry;
    };
    // Zero stays entry 0. Other indexes lose their sign and wrap over entries 1 to 15, so 16 gives
    // (16 - 1) mod 15 + 1 = 1 and 30 gives 15.
    const Case cases[] = {{1, 1}, {5, 5}, {8, 8}, {15, 15}, {16, 1}, {30, 15}, {31, 1}, {-5, 5}, {-16, 1}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(ChartPalette::entryForColourIndex(c.index), c.entry) << "index " << c.index;
}

} // namespace
} // namespace qvn
