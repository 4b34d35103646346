/*
 * Paints the archive browser's text screens on the console. drawArchiveList starts from the shared
 * frame, writes the heading and help line, colours the bar's row and then fills in the tests
 * through showListLines. Text and colour are kept apart: list rows are written as characters only,
 * while markBarRow changes attributes only, so the bar can move without the tests being written
 * again.
 */
#include "archive/archive_screen.h"

#include "archive/archive_list_line.h"

#include <cstring>
#include <string>
#include <string_view>

namespace qvn {

namespace {

constexpr int HiddenCursorRow = 25;
constexpr int HiddenCursorCol = 80;
constexpr int HelpRow = 24;
constexpr int HelpSymbolAttribute = 0x1A;
// The row below the list, left blank by the list itself.
constexpr int UnreachableRow = 23;
constexpr int UnreachableAttribute = 0x0E;

struct HelpSymbol {
    std::string_view text;
    int col;
};
// Arrows up and down, the Enter symbol, and Esc.
constexpr HelpSymbol HelpSymbols[] = {{"\x18\x19", 0}, {"\x1B\xC4\xD9", 26}, {"Esc", 57}};

} // namespace

void drawArchiveFrame(Console& console) {
    console.setCursor(HiddenCursorRow, HiddenCursorCol);
    console.clearScreen();
    console.drawBox(0, 0, 24, 79, 2);
    console.fillAttribute(ArchiveTextAttribute, 0, 0, 24, 79);
    // This also blanks the box's left and right sides, so only rows 0 and 24 of the frame remain.
    console.clearWindow(1, 0, 23, 79);
}

void drawArchiveList(Console& console, const ArchiveList& list) {
    drawArchiveFrame(console);
    console.putText(ListHeading, ArchiveTextAttribute, 1, 0);
    // The help line is one character wider than the screen; the last is not shown.
    console.putText(std::string_view(ListHelpLine).substr(0, TextScreen::Cols), ArchiveTextAttribute, HelpRow, 0);
    // Written after the help line, because the symbols go into the gaps it leaves blank and need
    // their own colour.
    for (const HelpSymbol& symbol : HelpSymbols) console.putText(symbol.text, HelpSymbolAttribute, HelpRow, symbol.col);
    markBarRow(console, list.position, BarAttribute);
    showListLines(console, list);
}

void showListLines(Console& console, const ArchiveList& list) {
    for (int position = 0; position < ArchiveList::Positions; ++position) {
        const ListedTest* test = list.at(position);
        console.putCharacters(test ? test->line : std::string(ArchiveListLineWidth, ' '), FirstListRow + position, 0);
    }
    // Unreachable wins when both flags are set; its 54 characters start at column 13.
    const char* notice = list.unreachable() ? ListUnreachableText : list.unreadable() ? ListUnreadableText : nullptr;
    if (notice)
        console.putText(notice, UnreachableAttribute, UnreachableRow,
                        (TextScreen::Cols - static_cast<int>(std::strlen(notice))) / 2);
}

void markBarRow(Console& console, int position, int attribute) {
    const int row = FirstListRow + position;
    console.fillAttribute(attribute, row, 0, row, 79);
    console.setCursor(row, 0);
}

} // namespace qvn
