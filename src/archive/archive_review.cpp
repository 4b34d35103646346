#include "archive/archive_review.h"

#include "archive/archive_file.h"
#include "archive/archive_screen.h"
#include "archive/browse_archive.h"
#include "archive/archive_restore.h"
#include "platform/keyboard/key_codes.h"

#include <cctype>
#include <string>

namespace qvn {

namespace {

constexpr int HeadingRow = 10;
constexpr int SelectedLineRow = 12;
constexpr int QuestionRow = 16;
constexpr int DeleteHintRow = 18;
constexpr int PromptCol = 15;
constexpr int StationRow = 14;

// Deletes the selected test's own record, never another with the same key.
std::optional<Outcome> deleteSelectedTest(Station& station, ArchiveList& list) {
    IsamManager& isam = station.isam();
    int handle = isam.isopen(ArchiveFileName, BrowseOpenMode);
    const ListedTest* test = list.selected();
    const bool deleted = handle >= 0 && test && list.seek(handle, *test) && isam.isdelcurr(handle) == 0;
    if (handle >= 0) isam.isclose(handle);
    station.console().restoreScreen(1);
    station.console().clearScreen();
    if (!deleted) return std::nullopt;
    endBrowse(station.console(), list);
    return Outcome::ShowMenu;
}

} // namespace

std::optional<Outcome> reviewTest(Station& station, ArchiveList& list) {
    Console& console = station.console();
    console.restoreScreen(1);
    console.pushScreen();
    drawArchiveFrame(console);
    console.putText(ReviewHeading, ArchiveTextAttribute, HeadingRow, 0);
    const ListedTest* test = list.selected();
    console.putCharacters((test ? test->line : std::string()) + " ", SelectedLineRow, 0);
    // In the plant archive every station's tests are listed: say whose this one is.
    if (test && !station.settings().archive.empty())
        console.putText(std::string(StoredByLabel) + test->station, ArchiveTextAttribute, StationRow, PromptCol);
    console.putText(ReviewQuestion, ArchiveTextAttribute, QuestionRow, PromptCol);
    console.putText(DeleteHint, ArchiveTextAttribute, DeleteHintRow, PromptCol);

    switch (std::tolower(keyCharacter(station.readKey()))) {
    case 'y':
        console.setCursor(0, 0);
        console.restoreScreen(1);
        console.clearScreen();
        return restoreTest(station, list);
    case 'n':
        console.restoreScreen(1);
        console.clearScreen();
        return std::nullopt;
    case 'd': return deleteSelectedTest(station, list);
    default: endBrowse(console, list); return Outcome::ShowMenu;
    }
}

} // namespace qvn
