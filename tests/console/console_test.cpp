/*
 * Drives the console's calls for text, boxes, windows, saved screens, cursor, keyboard and screen
 * images on a test station. Results are read back from the station's text screen, 25 rows of 80
 * cells with a character and an attribute each, or from the call's return code. Each test builds
 * its own station, so no screen or key carries over from one to the next. Many first paint the
 * screen with an attribute other than the default 07h, so that a cell left alone can be told from
 * one rewritten.
 */
#include "console/console.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

TEST(PutText, WritesCharacterAndAttributeAndRunsOnIntoTheNextRow) {
    auto station = test::makeTestStation();
    // Columns 77 to 79 take ABC, then D and E land in columns 0 and 1 of row 4. Column 2 there is
    // the first cell not written and still has 07h.
    station->console().putText("ABCDE", 0x1E, 3, 77);
    EXPECT_EQ(test::screenRow(*station, 3).substr(77), "ABC");
    EXPECT_EQ(test::screenRow(*station, 4).substr(0, 2), "DE");
    EXPECT_EQ(test::attributeAt(*station, 4, 1), 0x1E);
    EXPECT_EQ(test::attributeAt(*station, 4, 2), 0x07);
}

TEST(PutText, TextPastTheLastCellIsDropped) {
    auto station = test::makeTestStation();
    // X and Y fill cells 1998 and 1999, the last of the 2000. Z would be cell 2000, beyond the
    // screen.
    station->console().putText("XYZ", 0x0F, 24, 78);
    EXPECT_EQ(test::screenRow(*station, 24).substr(78), "XY");
}

TEST(PutCharacters, KeepsEveryCellsAttributeAndStopsAtTheLastCell) {
    auto station = test::makeTestStation();
    // putCharacters takes no attribute, so the row is painted 70h beforehand to show that the
    // cells keep what they had.
    station->console().fillAttribute(0x70, 24, 0, 24, 79);
    station->console().putCharacters("ABC", 24, 78);
    EXPECT_EQ(test::screenRow(*station, 24).substr(78), "AB");
    EXPECT_EQ(test::attributeAt(*station, 24, 78), 0x70);
    EXPECT_EQ(test::attributeAt(*station, 24, 79), 0x70);
    EXPECT_EQ(test::screenRow(*station, 0)[0], ' ') << "nothing wraps to the top";
}

// One line style for drawBox with the character codes it must put on the screen, in the order
// given beside the array.
struct BoxCase {
    int style;
    std::array<uint8_t, 6> chars; // tl tr bl br horizontal vertical
};

class DrawBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(DrawBoxTest, CornersEdgesAndAttributesKept) {
    auto station = test::makeTestStation();
    // Filled over the same rectangle before the box is drawn, because drawBox takes no attribute
    // and must leave 1Fh in place.
    station->console().fillAttribute(0x1F, 1, 14, 5, 66);
    station->console().drawBox(1, 14, 5, 66, GetParam().style);
    const auto& f = GetParam().chars;
    const auto& t = station->display().text;
    EXPECT_EQ(t.character(1, 14), f[0]);
    EXPECT_EQ(t.character(1, 66), f[1]);
    EXPECT_EQ(t.character(5, 14), f[2]);
    EXPECT_EQ(t.character(5, 66), f[3]);
    // Columns 15 to 65 and rows 2 to 4 leave out the corners, which have codes of their own.
    for (int c = 15; c <= 65; ++c) {
        EXPECT_EQ(t.character(1, c), f[4]);
        EXPECT_EQ(t.character(5, c), f[4]);
    }
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(t.character(r, 14), f[5]);
        EXPECT_EQ(t.character(r, 66), f[5]);
        // The inside of the box is not filled, and the cells just outside two corners, checked
        // below, stay blank too.
        EXPECT_EQ(t.character(r, 40), ' ');
    }
    EXPECT_EQ(t.attribute(1, 14), 0x1F);
    EXPECT_EQ(t.character(0, 14), ' ');
    EXPECT_EQ(t.character(6, 66), ' ');
}

// Styles 2 and 3 mix the edges of the first two: style 2 has the horizontal code of style 1 and
// the vertical code of style 0, style 3 the reverse.
INSTANTIATE_TEST_SUITE_P(Styles, DrawBoxTest,
                         ::testing::Values(BoxCase{0, {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3}},
                                           BoxCase{1, {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA}},
                                           BoxCase{2, {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3}},
                                           BoxCase{3, {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA}}),
    [](const auto& info) { return "Style" + std::to_string(info.param.style); });

TEST(ClearWindowAndFillAttribute, TouchOnlyTheirRectangle) {
    auto station = test::makeTestStation();
    station->console().putText(std::string(80, 'x'), 0x4E, 6, 0);
    // Both ends of the rectangle are included, so columns 19 to 63 make 45 blanks. The 47
    // characters read back add one untouched x on either side.
    station->console().clearWindow(6, 19, 7, 63);
    EXPECT_EQ(test::screenRow(*station, 6).substr(18, 47), "x" + std::string(45, ' ') + "x");
    EXPECT_EQ(test::attributeAt(*station, 6, 19), 0x07);
    EXPECT_EQ(test::attributeAt(*station, 6, 18), 0x4E);
    // Changes attributes only: column 5 keeps its x, column 9 is the last one painted and column
    // 10 keeps 4Eh.
    station->console().fillAttribute(0x70, 6, 0, 6, 9);
    EXPECT_EQ(test::attributeAt(*station, 6, 9), 0x70);
    EXPECT_EQ(test::screenRow(*station, 6)[5], 'x');
    EXPECT_EQ(test::attributeAt(*station, 6, 10), 0x4E);
}

TEST(ClearScreen, BlanksEveryCellIn07h) {
    auto station = test::makeTestStation();
    for (int row = 0; row < TextScreen::Rows; ++row) station->console().putText(std::string(80, 'x'), 0x4E, row, 0);
    station->console().clearScreen();
    for (int row = 0; row < TextScreen::Rows; ++row) {
        EXPECT_EQ(test::screenRow(*station, row), std::string(80, ' ')) << row;
        for (int col = 0; col < TextScreen::Cols; ++col) EXPECT_EQ(test::attributeAt(*station, row, col), 0x07);
    }
}

// pushScreen returns 0, or 1 when ten screens are already saved. restoreScreen(0) shows the top
// screen and keeps it, restoreScreen(1) also takes it off the stack, and 3 means that the stack is
// empty.
TEST(ScreenStack, TenSavedAnEleventhRefusedAndRestoreWithoutPopRepeats) {
    auto station = test::makeTestStation();
    Console& con = station->console();
    for (int i = 0; i < 10; ++i) {
        // The digit in the top left cell marks each saved screen, so a restore shows which one
        // came back.
        con.putText(std::to_string(i), 0x07, 0, 0);
        EXPECT_EQ(con.pushScreen(), 0);
    }
    con.putText("E", 0x07, 0, 0);
    EXPECT_EQ(con.pushScreen(), 1);
    EXPECT_EQ(con.screenStack().size(), 10);
    EXPECT_EQ(con.restoreScreen(0), 0);
    // The refused push saved nothing, so the top is still the screen marked 9 and not the one
    // marked E.
    EXPECT_EQ(test::screenRow(*station, 0)[0], '9');
    con.putText("Z", 0x07, 0, 0);
    EXPECT_EQ(con.restoreScreen(0), 0);
    EXPECT_EQ(test::screenRow(*station, 0)[0], '9');
    // Starts at 9 again because the two restores before it removed nothing, and counts down as the
    // last screen saved comes back first.
    for (int i = 9; i >= 0; --i) {
        EXPECT_EQ(con.restoreScreen(1), 0);
        EXPECT_EQ(test::screenRow(*station, 0)[0], '0' + i);
    }
    con.putText("Q", 0x07, 0, 0);
    EXPECT_EQ(con.restoreScreen(1), 3);
    // A restore from the empty stack leaves the screen as it was.
    EXPECT_EQ(test::screenRow(*station, 0)[0], 'Q');
}

// Colour and monochrome text have separate memories, and the mode byte is looked at on each access
// rather than remembered from the last select call.
TEST(Monochrome, ModeSevenSelectsTheOtherMemoryOnEveryCall) {
    auto station = test::makeTestStation();
    Console& con = station->console();
    con.putText("colour", 0x07, 0, 0);
    con.selectMonochrome();
    EXPECT_EQ(station->display().text.modeByte, 7);
    // Bits 4 and 5 of the equipment word name the display: both set for monochrome, 20h after
    // selectColour.
    EXPECT_EQ(station->display().text.equipmentWord & 0x30, 0x30);
    EXPECT_EQ(test::screenRow(*station, 0).substr(0, 6), "      ");
    con.putText("mono", 0x07, 0, 0);
    station->display().text.modeByte = 3; // another program switched back behind our back
    EXPECT_EQ(test::screenRow(*station, 0).substr(0, 6), "colour");
    station->display().text.modeByte = 7;
    EXPECT_EQ(test::screenRow(*station, 0).substr(0, 4), "mono");
    con.selectColour();
    EXPECT_EQ(station->display().text.equipmentWord & 0x30, 0x20);
}

TEST(Cursor, PositionPerPageAndShape) {
    auto station = test::makeTestStation();
    Console& con = station->console();
    con.setCursor(12, 34);
    station->display().text.cursors[1] = {1, 2}; // the console itself only moves page 0's cursor
    int row, col;
    con.getCursor(row, col, 0);
    // Packs both numbers into one check: row 12, column 34 gives 1234, and row 1, column 2 gives
    // 102.
    EXPECT_EQ(row * 100 + col, 1234);
    con.getCursor(row, col, 1);
    EXPECT_EQ(row * 100 + col, 102);
    con.setCursorShape(0, 13);
    int start, end;
    con.getCursorShape(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 13);
}

TEST(Keyboard, KeyWaitingLeavesTheKeyAndFlushDropsAll) {
    auto station = test::makeTestStation({.keys = "ab"});
    EXPECT_TRUE(station->console().keyWaiting());
    // The high byte is the scan code 1Eh and the low byte the character 61h, an a. Getting it here
    // shows that keyWaiting did not take it.
    EXPECT_EQ(station->console().readKey(), 0x1E61);
    station->console().flushKeyboard();
    EXPECT_FALSE(station->console().keyWaiting());
}

TEST(Teletype, NewlineGoesToTheNextRowStartAndTheBottomScrolls) {
    auto station = test::makeTestStation();
    Console& con = station->console();
    // From row 23 the first newline leads to row 24. The second, on the bottom row, scrolls
    // everything up by one, so the two words end on rows 22 and 23 with the cursor at the start of
    // row 24.
    con.setCursor(23, 5);
    con.teletype("top\nnext\n");
    EXPECT_EQ(test::screenRow(*station, 22).substr(5, 3), "top");
    EXPECT_EQ(test::screenRow(*station, 23).substr(0, 4), "next");
    int row, col;
    con.getCursor(row, col, 0);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, 0);
}

// The codes are 1 for a file that is not there, 2 for one shorter than the 4000 bytes of a screen,
// and 0 for success. Bytes beyond the first 4000 do no harm.
TEST(LoadScreenImage, ResultCodes) {
    test::ScopedStationDirectory dir;
    std::array<uint8_t, TextScreen::Bytes> buffer{};
    EXPECT_EQ(loadScreenImage(buffer, "missing.img"), 1);
    test::writeFile("short.img", std::string(3999, 'a'));
    EXPECT_EQ(loadScreenImage(buffer, "short.img"), 2);
    std::string full(4000, '\0');
    full[0] = 'A';
    // A carriage return and a line feed are ordinary cell bytes in an image, so the file must be
    // read without newline translation.
    full[1] = '\r';
    full[2] = '\n';
    test::writeFile("full.img", full + "extra");
    EXPECT_EQ(loadScreenImage(buffer, "full.img"), 0);
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(buffer[1], '\r');
    EXPECT_EQ(buffer[2], '\n');
}

} // namespace
} // namespace qvn
