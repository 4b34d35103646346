/*
 * Runs the archive list on the screen. browseArchive prepares the screen, draws and opens the
 * list, then hands it to browseKeys, which handles one key at a time. The list object carries the
 * bar position through the whole loop, and moveBar either shifts that position or scrolls the
 * tests beneath it.
 */
#include "archive/browse_archive.h"

#include "archive/archive_screen.h"
#include "archive/archive_review.h"
#include "platform/keyboard/key_codes.h"

namespace qvn {

namespace {

void moveBar(Console& console, ArchiveList& list, int step) {
    const int next = list.position + step;
    // With the bar at position 0, a step of -1 gives next = -1, so scrollUp is tried and position
    // stays 0.
    if (next < 0 || next >= ArchiveList::Positions) {
        // At the edge the tests move under the bar, so every stored test can be reached.
        if (step > 0 ? list.scrollDown() : list.scrollUp()) showListLines(console, list);
        markBarRow(console, list.position, BarAttribute);
        return;
    }
    // The old row is marked as passed before position changes, because markBarRow finds its row by
    // that position.
    markBarRow(console, list.position, PassedRowAttribute);
    list.position = next;
    markBarRow(console, list.position, BarAttribute);
}

} // namespace

Outcome browseArchive(Station& station) {
    Console& console = station.console();
    console.restoreScreen(1);
    console.pushScreen();
    ArchiveList list(station.isam());
    drawArchiveList(console, list);
    list.open();
    showListLines(console, list);
    return browseKeys(station, list);
}

Outcome browseKeys(Station& station, ArchiveList& list) {
    Console& console = station.console();
    markBarRow(console, list.position, BarAttribute);
    for (;;) {
        switch (station.readKey()) {
        case keys::Enter:
            // A returned outcome leaves the loop at once, without endBrowse; an empty one keeps
            // the operator in the list.
            if (auto outcome = reviewTest(station, list)) return *outcome;
            // Back from the prompt: the list is shown again where the operator left it.
            console.pushScreen();
            drawArchiveList(console, list);
            break;
        case keys::Up: moveBar(console, list, -1); break;
        case keys::Down: moveBar(console, list, +1); break;
        case keys::Esc: endBrowse(console, list); return Outcome::ShowMenu;
        default: break;
        }
    }
}

void endBrowse(Console& console, ArchiveList& list) {
    list.close();
    console.restoreScreen(1);
    console.clearScreen();
}

} // namespace qvn
