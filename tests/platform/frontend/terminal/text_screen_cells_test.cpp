/*
 * These tests follow a PC text screen on its way to a terminal. Attribute bytes become cell
 * styles, screen memory becomes a grid of styled characters, and the BIOS cursor becomes escape
 * sequences. Styles are compared as SGR parameter strings counted from the reset state, which is
 * why each begins with 0. The grid's characters are checked against the text dump of the same
 * screen, so the two conversions have to agree.
 */
#include "platform/frontend/terminal/text_screen_cells.h"

#include "platform/frontend/terminal/cell_painter.h"

#include "platform/video/screen_dump.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// The SGR parameters a style sets from the terminal's reset state.
std::string sgr(const CellStyle& style) { return styleParameters(style, ColourForm::Numbered); }

TEST(TextScreenCells, AttributesAsTheSixteenColours) {
    struct Case {
        uint8_t attribute;
        const char* style;
    };
    // The low four bits choose the foreground and the high four the background: 0x1E is colour 14
    // on colour 1, yellow 93 on blue 44. With 0xF0 the top bit gives a bright background, 107, and
    // no blinking.
    const Case cases[] = {
        {0x07, "0;37;40"},   {0x0F, "0;97;40"},  {0x09, "0;94;40"},  {0x0A, "0;92;40"}, {0x0B, "0;96;40"},
        {0x1E, "0;93;44"},   {0x4E, "0;93;41"},  {0x61, "0;34;43"},  {0x70, "0;30;47"}, {0xF0, "0;30;107"},
        {0x0C, "0;91;40"},   {0x25, "0;35;42"},  {0x3D, "0;95;46"},  {0x08, "0;90;40"},
    };
    for (const Case& c : cases) EXPECT_EQ(sgr(textAttributeStyle(c.attribute, false)), c.style) << int(c.attribute);
}

TEST(TextScreenCells, MonochromeAttributesAsTheAdapterShowedThem) {
    EXPECT_EQ(sgr(textAttributeStyle(0x07, true)), "0;37;40");
    EXPECT_EQ(sgr(textAttributeStyle(0x0F, true)), "0;97;40");
    // On the monochrome adapter a foreground of 1 means underlined, hence the SGR 4, and not blue.
    EXPECT_EQ(sgr(textAttributeStyle(0x01, true)), "0;4;37;40");
    EXPECT_EQ(sgr(textAttributeStyle(0x70, true)), "0;30;47");
    EXPECT_EQ(sgr(textAttributeStyle(0x00, true)), "0;30;40");
    EXPECT_EQ(sgr(textAttributeStyle(0x1E, true)), "0;97;40"); // colour bits mean nothing on the monochrome adapter
}

// The terminal shows exactly the characters a screen dump holds.
TEST(TextScreenCells, CellsHoldTheDumpsCharacters) {
    TextScreen screen;
    const char* text = "\xC9\xCD\xBB Roll \x81\x82 \x10\x00";
    for (int i = 0; i < 13; ++i) {
        // A cell is two bytes in screen memory, the character first and its attribute right after
        // it.
        screen.memory()[TextScreen::offset(3, 10 + i)] = static_cast<uint8_t>(text[i]);
        screen.memory()[TextScreen::offset(3, 10 + i) + 1] = 0x1F;
    }
    CellGrid grid(TextScreen::Rows, TextScreen::Cols);
    putTextScreen(screen, grid);
    std::string lines;
    for (int row = 0; row < TextScreen::Rows; ++row) lines += grid.rowText(row) + "\n";
    EXPECT_EQ(lines, textScreenAsUtf8(screen));
    // Attribute 0x1F is colour 15 on colour 1, so bright white 97 on blue 44.
    EXPECT_EQ(sgr(grid.at(3, 10).style), "0;97;44");
}

TEST(TextScreenCells, CursorFollowsTheBiosCursorAndShape) {
    TextScreen screen;
    screen.cursors[0] = {4, 20};
    screen.cursorStart = 6;
    screen.cursorEnd = 7;
    EXPECT_EQ(textCursorControl(screen), "\x1b[3 q\x1b[5;21H\x1b[?25h");
    screen.cursorStart = 0;
    screen.cursorEnd = 7;
    EXPECT_EQ(textCursorControl(screen), "\x1b[1 q\x1b[5;21H\x1b[?25h");
    // Bit 5 of the start line switches the cursor off, and then neither shape nor position is
    // sent.
    screen.cursorStart = 0x20;
    EXPECT_EQ(textCursorControl(screen), "\x1b[?25l");
}

} // namespace
} // namespace qvn
