#include "platform/frontend/terminal/text_screen_cells.h"

#include "platform/font/cp437.h"
#include "platform/frontend/cursor_shape.h"
#include "platform/frontend/monochrome_look.h"

#include <bit>

namespace qvn {

namespace {

// The PC's colour numbers (blue is 1, red 4) in the terminal's order (red is 1, blue 4).
constexpr int AnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string colourCode(int pcColour, int normalBase, int brightBase) {
    const int base = pcColour & 8 ? brightBase : normalBase;
    return std::to_string(base + AnsiOrder[pcColour & 7]);
}

std::string monochromeStyle(uint8_t attribute) {
    const MonochromeCell cell = monochromeCell(attribute);
    const std::string lit = cell.bright ? "97" : "37";
    switch (cell.look) {
    case MonochromeLook::Hidden: return "0;30;40";
    case MonochromeLook::Reverse: return "0;30;" + std::string(cell.bright ? "107" : "47");
    case MonochromeLook::Underline: return "0;4;" + lit + ";40";
    case MonochromeLook::Normal: break;
    }
    return "0;" + lit + ";40";
}

// The cursor covering half the cell or more shows as a block, a thinner one as an underline.
constexpr int BlockCursorLines = CursorCellLines / 2;
constexpr const char* BlinkingBlock = "\x1b[1 q";
constexpr const char* BlinkingUnderline = "\x1b[3 q";
constexpr const char* ShowCursor = "\x1b[?25h";
constexpr const char* HideCursor = "\x1b[?25l";

} // namespace

std::string textAttributeStyle(uint8_t attribute, bool monochrome) {
    if (monochrome) return monochromeStyle(attribute);
    return "0;" + colourCode(attribute & 0x0F, 30, 90) + ";" + colourCode(attribute >> 4, 40, 100);
}

void putTextScreen(const TextScreen& screen, CellGrid& grid) {
    const bool monochrome = screen.modeByte == TextScreen::MonochromeMode;
    for (int row = 0; row < TextScreen::Rows; ++row)
        for (int col = 0; col < TextScreen::Cols; ++col)
            grid.at(row, col) = {cp437ToUtf8(screen.character(row, col)),
                                 textAttributeStyle(screen.attribute(row, col), monochrome)};
}

std::string textCursorControl(const TextScreen& screen) {
    const uint16_t lines = cursorScanLines(screen.cursorStart, screen.cursorEnd);
    const TextScreen::Cursor cursor = screen.cursors[screen.activePage % TextScreen::Pages];
    const bool onScreen = cursor.row >= 0 && cursor.row < TextScreen::Rows && cursor.col >= 0 &&
                          cursor.col < TextScreen::Cols;
    if (lines == 0 || !onScreen) return HideCursor;
    return std::string(std::popcount(lines) >= BlockCursorLines ? BlinkingBlock : BlinkingUnderline) + "\x1b[" +
           std::to_string(cursor.row + 1) + ";" + std::to_string(cursor.col + 1) + "H" + ShowCursor;
}

} // namespace qvn
