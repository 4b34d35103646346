#include "archive/browse_archive.h"

#include "archive/archive_screen.h"
#include "archive/archive_review.h"
#include "platform/keyboard/key_codes.h"

namespace qvn {

namespace {

void moveBar(Station& station, ArchiveList& list, int step) {
    const int next = list.position + step;
    if (next < 0 || next >= ArchiveList::Positions) {
        // At the edge the tests move under the bar, so every stored test can be reached.
        if (step > 0 ? list.scrollDown() : list.scrollUp()) showListLines(station, list);
        markBarRow(station, list.position, BarAttribute);
        return;
    }
    markBarRow(station, list.position, PassedRowAttribute);
    list.position = next;
    markBarRow(station, list.position, BarAttribute);
}

} // namespace

Outcome browseArchive(Station& station) {
    station.console().restoreScreen(1);
    station.console().pushScreen();
    ArchiveList list(station.isam());
    drawArchiveList(station, list);
    list.open();
    showListLines(station, list);
    return browseKeys(station, list);
}

Outcome browseKeys(Station& station, ArchiveList& list) {
    markBarRow(station, list.position, BarAttribute);
    for (;;) {
        switch (station.readKey()) {
        case keys::Enter:
            if (auto outcome = reviewTest(station, list)) return *outcome;
            // Back from the prompt: the list is shown again where the operator left it.
            station.console().pushScreen();
            drawArchiveList(station, list);
            break;
        case keys::Up: moveBar(station, list, -1); break;
        case keys::Down: moveBar(station, list, +1); break;
        case keys::Esc: endBrowse(station, list); return Outcome::ShowMenu;
        default: break;
        }
    }
}

void endBrowse(Station& station, ArchiveList& list) {
    list.close();
    station.console().restoreScreen(1);
    station.console().clearScreen();
}

} // namespace qvn
