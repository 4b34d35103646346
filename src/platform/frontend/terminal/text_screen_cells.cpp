/*
 * Translates the PC text screen into what a terminal understands. putTextScreen turns each
 * character and attribute byte into a grid cell, and textCursorControl builds the escape string
 * for the cursor separately. The mode byte is read once per screen and decides whether attributes
 * mean colours or monochrome looks. Nothing is kept between calls, and the cursor string is
 * returned for the caller to send.
 */
#include "platform/frontend/terminal/text_screen_cells.h"

#include "platform/font/cp437.h"
#include "platform/frontend/cursor_shape.h"
#include "platform/frontend/monochrome_look.h"

#include <bit>

namespace qvn {

namespace {

// The PC's colour numbers (blue is 1, red 4) in the terminal's order (red is 1, blue 4).
constexpr uint8_t TerminalOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Exchanges red and blue through the table and keeps bit 3, the bright one: 9 (bright blue) gives
// TerminalOrder[1] + 8 = 12.
TerminalColour terminalColour(int pcColour) {
    return numberedColour(static_cast<uint8_t>(TerminalOrder[pcColour & 7] + (pcColour & 8)));
}

constexpr TerminalColour Black = numberedColour(0);
constexpr TerminalColour Grey = numberedColour(7);
constexpr TerminalColour White = numberedColour(15);

CellStyle monochromeStyle(uint8_t attribute) {
    const MonochromeCell cell = monochromeCell(attribute);
    const TerminalColour lit = cell.bright ? White : Grey;
    switch (cell.look) {
    case MonochromeLook::Hidden: return {Black, Black, 0};
    case MonochromeLook::Reverse: return {Black, cell.bright ? White : Grey, 0};
    case MonochromeLook::Underline: return {lit, Black, UnderlineAttribute};
    case MonochromeLook::Normal: break;
    }
    return {lit, Black, 0};
}

// The cursor covering half the cell or more shows as a block, a thinner one as an underline.
constexpr int BlockCursorLines = CursorCellLines / 2;
constexpr const char* BlinkingBlock = "\x1b[1 q";
constexpr const char* BlinkingUnderline = "\x1b[3 q";
constexpr const char* ShowCursor = "\x1b[?25h";
constexpr const char* HideCursor = "\x1b[?25l";

} // namespace

CellStyle textAttributeStyle(uint8_t attribute, bool monochrome) {
    if (monochrome) return monochromeStyle(attribute);
    // Foreground in the low four bits, background in the high four: 0x1E is 14 on 1, which becomes
    // terminal colour 11 on 4.
    return {terminalColour(attribute & 0x0F), terminalColour(attribute >> 4), 0};
}

void putTextScreen(const TextScreen& screen, CellGrid& grid) {
    const bool monochrome = screen.modeByte == TextScreen::MonochromeMode;
    for (int row = 0; row < TextScreen::Rows; ++row)
        for (int col = 0; col < TextScreen::Cols; ++col)
            grid.at(row, col) = {cp437ToUnicode(screen.character(row, col)),
                                 textAttributeStyle(screen.attribute(row, col), monochrome)};
}

std::string textCursorControl(const TextScreen& screen) {
    const uint16_t lines = cursorScanLines(screen.cursorStart, screen.cursorEnd);
    // The modulo keeps a page number past the last page inside the cursors array.
    const TextScreen::Cursor cursor = screen.cursors[screen.activePage % TextScreen::Pages];
    const bool onScreen = cursor.row >= 0 && cursor.row < TextScreen::Rows && cursor.col >= 0 &&
                          cursor.col < TextScreen::Cols;
    if (lines == 0 || !onScreen) return HideCursor;
    // The terminal counts rows and columns from 1, so the cell at row 0, column 0 is addressed as
    // 1;1.
    return std::string(std::popcount(lines) >= BlockCursorLines ? BlinkingBlock : BlinkingUnderline) + "\x1b[" +
           std::to_string(cursor.row + 1) + ";" + std::to_string(cursor.col + 1) + "H" + ShowCursor;
}

} // namespace qvn
