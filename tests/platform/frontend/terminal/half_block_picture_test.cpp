#include "platform/frontend/terminal/half_block_picture.h"

#include "platform/pgchart/chart_text.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace qvn {
namespace {

constexpr char32_t Block = U'\u2580';

// Where the text starts in the grid, or (-1, -1).
std::pair<int, int> findText(const CellGrid& grid, std::string_view text) {
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c + static_cast<int>(text.size()) <= grid.cols(); ++c) {
            int k = 0;
            while (k < static_cast<int>(text.size()) && grid.at(r, c + k).character == static_cast<char32_t>(text[k])) ++k;
            if (k == static_cast<int>(text.size())) return {r, c};
        }
    return {-1, -1};
}

CellStyle blockStyle(const Rgb& upper, const Rgb& lower) { return {rgbColour(upper), rgbColour(lower), 0}; }

TEST(HalfBlockPicture, FillsA160By60TerminalKeepingTheShape) {
    Framebuffer screen;
    CellGrid grid(60, 170);
    EXPECT_EQ(putHalfBlockPicture(screen, grid, 60), 60);
    EXPECT_EQ(grid.at(59, 159).character, Block);
    EXPECT_EQ(grid.at(0, 160).character, U' '); // 160 columns are 4:3 with 120 half-cell rows
}

TEST(HalfBlockPicture, AThinLineSurvivesTheShrinking) {
    Framebuffer screen;
    screen.palette = defaultVgaPalette();
    for (int x = 0; x < Framebuffer::Width; ++x) screen.setPixel(x, 241, 14); // one pixel high, yellow
    CellGrid grid(60, 160);
    putHalfBlockPicture(screen, grid, 60);
    // Screen row 241 falls in half-cell row 60, the upper half of cell row 30.
    const Rgb yellow = defaultVgaPalette()[14], black = defaultVgaPalette()[0];
    for (int col = 0; col < 160; ++col) ASSERT_EQ(grid.at(30, col).style, blockStyle(yellow, black)) << col;
    EXPECT_EQ(grid.at(29, 0).style, blockStyle(black, black));
}

TEST(HalfBlockPicture, ColoursComeThroughTheDisplayPalette) {
    Framebuffer screen;
    screen.clear(3);
    screen.palette[3] = {10, 20, 30};
    CellGrid grid(30, 80);
    putHalfBlockPicture(screen, grid, 30);
    EXPECT_EQ(grid.at(5, 5).style, blockStyle({10, 20, 30}, {10, 20, 30}));
}

// Rows of a value table 8 pixels apart, more than a terminal row can hold at 160x60: each
// text still appears whole, in its colour over the colour around it, none on top of another.
TEST(HalfBlockPicture, EveryTextOfTheLayerIsWrittenWhole) {
    Framebuffer screen;
    screen.clear(1);
    const char* rows[] = {"DTE  Ja02/80", "TM   02:03", "VSC  12.5", "12k  -1.2 -0.8", "10k  -0.9 -0.5",
                          "1k    0.0  0.1", "500  +0.2 +0.3"};
    for (int i = 0; i < 7; ++i) drawChartText(screen, 500, 200 + 8 * i, rows[i], 14);
    drawChartText(screen, 636, 100, "EDGE", 15); // runs past the right edge
    CellGrid grid(59, 160);
    putHalfBlockPicture(screen, grid, 59);
    for (const char* text : rows) EXPECT_NE(findText(grid, text).first, -1) << text;
    const auto [row, col] = findText(grid, "EDGE");
    EXPECT_EQ(col + 4, 157) << row; // 59 rows hold a 4:3 picture 157 columns wide
    const auto [dteRow, dteCol] = findText(grid, "DTE");
    ASSERT_NE(dteRow, -1);
    EXPECT_EQ(grid.at(dteRow, dteCol).style, (CellStyle{rgbColour(screen.palette[14]), rgbColour(screen.palette[1]), 0}));
}

} // namespace
} // namespace qvn
