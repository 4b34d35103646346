/*
 * Paints CellGrids and compares the exact escape sequences that come back. A CellPainter remembers
 * the grid it drew last, so the order of paint calls matters: the first sends everything, later
 * ones only the differences, until forget() or another grid size makes it start over. How a colour
 * is written depends on the ColourForm, which colourFormFor derives from a COLORTERM value.
 */
#include "platform/frontend/terminal/cell_painter.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

CellGrid grid(int rows, int cols) { return CellGrid(rows, cols); }

// Colours 0 to 7 are sent as 30 to 37 and 8 to 15 as 90 to 97, with 10 more for a background:
// 31;40 here and 97;44 below.
constexpr CellStyle RedOnBlack{numberedColour(1), numberedColour(0), 0};
constexpr CellStyle WhiteOnBlue{numberedColour(15), numberedColour(4), 0};

TEST(CellPainter, TheFirstGridIsDrawnWholeOnAClearedScreen) {
    CellPainter painter;
    CellGrid g = grid(2, 3);
    g.putText(0, 0, "ab", RedOnBlack);
    // The third cell has the default style, so 39;49 goes out before its blank. The second row
    // keeps that style and needs only a cursor move. Rows and columns count from 1 in the
    // sequences.
    EXPECT_EQ(painter.paint(g), "\x1b[0m\x1b[2J\x1b[1;1H\x1b[31;40mab\x1b[39;49m \x1b[2;1H   ");
}

TEST(CellPainter, OnlyChangedCellsAreSentAgain) {
    CellPainter painter;
    CellGrid g = grid(3, 10);
    painter.paint(g);
    EXPECT_EQ(painter.paint(g), "");
    g.putText(1, 4, "xy", {});
    g.putText(2, 9, "z", WhiteOnBlue);
    // Each paint sets its first style whole: what else went to the terminal in between is not known.
    EXPECT_EQ(painter.paint(g), "\x1b[2;5H\x1b[0;39;49mxy\x1b[3;10H\x1b[97;44mz");
}

// Half blocks side by side mostly share one of their two colours: only the other one is sent.
TEST(CellPainter, AColourCodeOnlyWhereTheColourChanges) {
    CellPainter painter(ColourForm::TrueColour);
    CellGrid g = grid(1, 4);
    const TerminalColour red = rgbColour({200, 0, 0}), grey = rgbColour({90, 90, 90}), blue = rgbColour({0, 0, 190});
    // The second cell shares its foreground with the first and sends only 48, the third shares its
    // background with the second and sends only 38. Bold begins with a reset, which drops both
    // colours, so they are sent again.
    g.at(0, 0) = {U'\u2580', {red, grey, 0}};
    g.at(0, 1) = {U'\u2580', {red, blue, 0}};
    g.at(0, 2) = {U'\u2580', {grey, blue, 0}};
    g.at(0, 3) = {U'\u2580', {grey, blue, BoldAttribute}};
    EXPECT_EQ(painter.paint(g), "\x1b[0m\x1b[2J\x1b[1;1H"
                                "\x1b[38;2;200;0;0;48;2;90;90;90m\u2580"
                                "\x1b[48;2;0;0;190m\u2580"
                                "\x1b[38;2;90;90;90m\u2580"
                                "\x1b[0;1;38;2;90;90;90;48;2;0;0;190m\u2580");
}

TEST(CellPainter, RgbColoursInTheFormTheTerminalAnnounces) {
    struct Case {
        const char* name;
        Rgb colour;
        ColourForm form;
        const char* foreground;
        const char* background;
    };
    const Case cases[] = {
        {"vga yellow, numbered", {0xFF, 0xFF, 0x55}, ColourForm::Numbered, "93", "103"},
        {"vga blue, numbered", {0x00, 0x00, 0xAA}, ColourForm::Numbered, "34", "44"},
        {"picture navy, numbered", {12, 24, 64}, ColourForm::Numbered, "38;5;17", "48;5;17"},
        {"mid grey, numbered", {140, 142, 150}, ColourForm::Numbered, "38;5;246", "48;5;246"},
        {"picture navy, true colour", {12, 24, 64}, ColourForm::TrueColour, "38;2;12;24;64", "48;2;12;24;64"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourParameters(rgbColour(c.colour), false, c.form), c.foreground) << c.name;
        EXPECT_EQ(colourParameters(rgbColour(c.colour), true, c.form), c.background) << c.name;
    }
    // A numbered colour keeps its number even where true colour is available.
    EXPECT_EQ(colourParameters(numberedColour(200), false, ColourForm::TrueColour), "38;5;200");
    EXPECT_EQ(colourParameters(DefaultColour, true, ColourForm::TrueColour), "49");
}

TEST(CellPainter, TrueColourOnlyWhenCOLORTERMSaysSo) {
    EXPECT_EQ(colourFormFor("truecolor"), ColourForm::TrueColour);
    EXPECT_EQ(colourFormFor("24bit"), ColourForm::TrueColour);
    EXPECT_EQ(colourFormFor(""), ColourForm::Numbered);
    EXPECT_EQ(colourFormFor("yes"), ColourForm::Numbered);
}

TEST(CellPainter, AfterForgettingOrResizingEverythingIsDrawnAgain) {
    CellPainter painter;
    CellGrid g = grid(2, 2);
    painter.paint(g);
    painter.forget();
    // rfind with position 0 can match only at the very start, so this checks for the reset and the
    // clearing of the screen as a prefix.
    EXPECT_EQ(painter.paint(g).rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(painter.paint(grid(3, 2)).rfind("\x1b[0m\x1b[2J", 0), 0u);
}

TEST(CellGrid, PutTextTakesOneUtf8CharacterACellAndStopsAtTheEdge) {
    CellGrid g = grid(1, 4);
    // The dash is three bytes but one cell. Starting in column 1, 'b' lands in column 3, the last
    // one, and "cd" is dropped.
    g.putText(0, 1, "a\u2013bcd", {});
    EXPECT_EQ(g.rowText(0), " a\u2013b");
    EXPECT_EQ(g.at(0, 2).character, U'\u2013');
}

} // namespace
} // namespace qvn
