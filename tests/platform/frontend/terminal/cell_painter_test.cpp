#include "platform/frontend/terminal/cell_painter.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

CellGrid grid(int rows, int cols) { return CellGrid(rows, cols); }

TEST(CellPainter, TheFirstGridIsDrawnWholeOnAClearedScreen) {
    CellPainter painter;
    CellGrid g = grid(2, 3);
    g.putText(0, 0, "ab", "0;31;40");
    EXPECT_EQ(painter.paint(g), "\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;31;40mab\x1b[0m \x1b[2;1H   ");
}

TEST(CellPainter, OnlyChangedCellsAreSentAgain) {
    CellPainter painter;
    CellGrid g = grid(3, 10);
    painter.paint(g);
    EXPECT_EQ(painter.paint(g), "");
    g.putText(1, 4, "xy", "0");
    g.putText(2, 9, "z", "0;97;44");
    // Each paint sets its first style: what else went to the terminal in between is not known.
    EXPECT_EQ(painter.paint(g), "\x1b[2;5H\x1b[0mxy\x1b[3;10H\x1b[0;97;44mz");
}

TEST(CellPainter, AfterForgettingOrResizingEverythingIsDrawnAgain) {
    CellPainter painter;
    CellGrid g = grid(2, 2);
    painter.paint(g);
    painter.forget();
    EXPECT_EQ(painter.paint(g).rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(painter.paint(grid(3, 2)).rfind("\x1b[0m\x1b[2J", 0), 0u);
}

TEST(CellGrid, PutTextTakesOneUtf8CharacterACellAndStopsAtTheEdge) {
    CellGrid g = grid(1, 4);
    g.putText(0, 1, "a\u2013bcd", "0");
    EXPECT_EQ(g.at(0, 0).text, " ");
    EXPECT_EQ(g.at(0, 1).text, "a");
    EXPECT_EQ(g.at(0, 2).text, "\u2013");
    EXPECT_EQ(g.at(0, 3).text, "b");
}

} // namespace
} // namespace qvn
