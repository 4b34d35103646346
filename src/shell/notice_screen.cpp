/*
 * Shows the operator a message on a screen of its own and then gives back the one it covered. The
 * words are printed first; then the console is saved, cleared and drawn on, and it is restored
 * once the wait is over.
 */
#include "shell/notice_screen.h"

#include "core/notice_in_passing.h"
#include "core/progress_band.h"

namespace qvn {

namespace {

constexpr int HeadingRow = 4;
constexpr int FirstDetailRow = 7;
constexpr int LastDetailRow = 20;
constexpr int LastLineRow = 22;
constexpr int HeadingAttribute = 0x0E;
constexpr int DetailAttribute = 0x0F;
constexpr size_t ScreenWidth = 80;

// A heading of 21 characters starts at column (80 - 21) / 2 = 29. Text of 80 characters or more
// takes column 0, because the unsigned subtraction would otherwise wrap round.
int centred(const std::string& text) {
    return text.size() >= ScreenWidth ? 0 : static_cast<int>((ScreenWidth - text.size()) / 2);
}

} // namespace

void showNoticeScreen(Station& station, const std::string& heading, const std::vector<std::string>& details,
                      const std::string& lastLine, NoticeWait wait) {
    station.printText(heading + "\n");
    for (const std::string& detail : details) station.printText(detail + "\n");
    Console& console = station.console();
    console.pushScreen();
    console.clearScreen();
    console.putText(heading, HeadingAttribute, HeadingRow, centred(heading));
    // The row counter runs on through all the details, so together they have the fourteen rows 7
    // to 20; lines beyond that appear in the printed text alone.
    int row = FirstDetailRow;
    // Long lines run on at their blanks below, so a message is never cut.
    for (const std::string& detail : details)
        for (const std::string& line : wrappedLines(detail, ScreenWidth))
            if (row <= LastDetailRow) console.putText(line, DetailAttribute, row++, 0);
    if (!lastLine.empty()) console.putText(lastLine, HeadingAttribute, LastLineRow, centred(lastLine));
    if (wait == NoticeWait::ForAKey) station.readKey();
    else station.holdForReading(NoticeInPassingMs);
    console.restoreScreen(1);
}

} // namespace qvn
