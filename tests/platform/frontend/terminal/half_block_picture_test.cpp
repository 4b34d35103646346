#include "platform/frontend/terminal/half_block_picture.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

constexpr const char* Block = "\u2580";

std::string colour(const Rgb& c) { return std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b); }

TEST(HalfBlockPicture, FillsA160By60TerminalKeepingTheShape) {
    Framebuffer screen;
    CellGrid grid(60, 170);
    EXPECT_EQ(putHalfBlockPicture(screen, grid, 60), 60);
    EXPECT_EQ(grid.at(59, 159).text, Block);
    EXPECT_EQ(grid.at(0, 160).text, " "); // 160 columns are 4:3 with 120 half-cell rows
}

TEST(HalfBlockPicture, AThinLineSurvivesTheShrinking) {
    Framebuffer screen;
    screen.palette = defaultVgaPalette();
    for (int x = 0; x < Framebuffer::Width; ++x) screen.setPixel(x, 241, 14); // one pixel high, yellow
    CellGrid grid(60, 160);
    putHalfBlockPicture(screen, grid, 60);
    // Screen row 241 falls in half-cell row 60, the upper half of cell row 30.
    const std::string yellow = colour(defaultVgaPalette()[14]);
    const std::string black = colour(defaultVgaPalette()[0]);
    for (int col = 0; col < 160; ++col)
        ASSERT_EQ(grid.at(30, col).style, "0;38;2;" + yellow + ";48;2;" + black) << col;
    EXPECT_EQ(grid.at(29, 0).style, "0;38;2;" + black + ";48;2;" + black);
}

TEST(HalfBlockPicture, ColoursComeThroughTheDisplayPalette) {
    Framebuffer screen;
    screen.clear(3);
    screen.palette[3] = {10, 20, 30};
    CellGrid grid(30, 80);
    putHalfBlockPicture(screen, grid, 30);
    EXPECT_EQ(grid.at(5, 5).style, "0;38;2;10;20;30;48;2;10;20;30");
}

} // namespace
} // namespace qvn
