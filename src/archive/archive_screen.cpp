#include "archive/archive_screen.h"

#include "archive/archive_list_line.h"

#include <cstring>
#include <string>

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

void drawArchiveFrame(Station& station) {
    Console& console = station.console();
    console.setCursor(HiddenCursorRow, HiddenCursorCol);
    console.clearScreen();
    console.drawBox(0, 0, 24, 79, 2);
    console.fillAttribute(ArchiveTextAttribute, 0, 0, 24, 79);
    console.clearWindow(1, 0, 23, 79);
}

void writeOverCells(Station& station, int row, int col, std::string_view text) {
    auto memory = station.display().text.memory();
    size_t at = TextScreen::offset(row, col);
    for (char c : text) {
        if (at >= memory.size()) break;
        memory[at] = static_cast<uint8_t>(c);
        at += 2;
    }
}

void drawArchiveList(Station& station, const ArchiveList& list) {
    Console& console = station.console();
    drawArchiveFrame(station);
    console.putText(ListHeading, ArchiveTextAttribute, 1, 0);
    // The help line is one character wider than the screen; the last is not shown.
    console.putText(std::string_view(ListHelpLine).substr(0, TextScreen::Cols), ArchiveTextAttribute, HelpRow, 0);
    for (const HelpSymbol& symbol : HelpSymbols) console.putText(symbol.text, HelpSymbolAttribute, HelpRow, symbol.col);
    markBarRow(station, list.position, BarAttribute);
    showListLines(station, list);
}

void showListLines(Station& station, const ArchiveList& list) {
    for (int position = 0; position < ArchiveList::Positions; ++position) {
        const ListedTest* test = list.at(position);
        writeOverCells(station, FirstListRow + position, 0,
                       test ? test->line : std::string(ArchiveListLineWidth, ' '));
    }
    if (list.unreachable())
        station.console().putText(ListUnreachableText, UnreachableAttribute, UnreachableRow,
                                (TextScreen::Cols - static_cast<int>(std::strlen(ListUnreachableText))) / 2);
}

void markBarRow(Station& station, int position, int attribute) {
    const int row = FirstListRow + position;
    station.console().fillAttribute(attribute, row, 0, row, 79);
    station.console().setCursor(row, 0);
}

} // namespace qvn
