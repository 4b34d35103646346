#include "archive/archive_review.h"

#include "archive/archive_screen.h"
#include "archive/browse_archive.h"
#include "archive/archive_restore.h"
#include "core/notice_in_passing.h"
#include "platform/font/cp437.h"
#include "platform/keyboard/key_codes.h"
#include "storage/archive_file.h"
#include "storage/archive_verdict.h"
#include "verdict/verdict_text.h"

#include <cctype>
#include <string>
#include <string_view>

namespace qvn {

namespace {

constexpr int HeadingRow = 10;
constexpr int SelectedLineRow = 12;
constexpr int QuestionRow = 16;
constexpr int DeleteHintRow = 18;
constexpr int PromptCol = 15;
constexpr int StationRow = 14;
// Below the delete hint, to the frame's last row; a long verdict runs on over the next rows.
constexpr int FirstVerdictRow = 20;
constexpr int LastVerdictRow = 23;
constexpr int ScreenWidth = 80;

// The verdict's words are plain ASCII but for "±"; the console writes code page 437.
std::string onConsole(std::string text) {
    const std::string plusMinus = "\u00B1";
    for (size_t at; (at = text.find(plusMinus)) != std::string::npos;)
        text.replace(at, plusMinus.size(), 1, static_cast<char>(unicodeToCp437(U'\u00B1')));
    return text;
}

// The verdict stored with the test, as many of its lines as the rows hold.
void showStoredVerdict(Console& console, const TestVerdict& verdict) {
    int row = FirstVerdictRow;
    for (const std::string& line : verdictLines(verdict)) {
        std::string text = onConsole(line);
        // A line runs on at its last blank that fits, so no word is cut.
        while (!text.empty() && row <= LastVerdictRow) {
            size_t cut = text.size() <= ScreenWidth ? text.size() : text.rfind(' ', ScreenWidth);
            if (cut == std::string::npos || cut == 0) cut = ScreenWidth;
            console.putText(text.substr(0, cut), ArchiveTextAttribute, row++, 0);
            const bool atBlank = cut < text.size() && text[cut] == ' ';
            text.erase(0, atBlank ? cut + 1 : cut);
        }
    }
}

// Writes the selected test's PDF report into reports/; the result is shown in passing.
constexpr char ReportKey = 'r';
constexpr int ReportHintCol = PromptCol + static_cast<int>(std::string_view(DeleteHint).size()) + 2;

// The whole record for the event log, so that a deletion can be undone by hand.
nlohmann::json deletedRecord(const ListedTest& test, const std::vector<StoredFile>& files) {
    nlohmann::json stored = nlohmann::json::object();
    for (const StoredFile& f : files) stored[std::to_string(f.number)] = f.content;
    return {{"record", test.recnum},
            {"image", std::string(test.record.bytes().data(), ArchiveRecordLength)},
            {"station", test.station},
            {"files", stored}};
}

// Deletes the selected test's own record, never another with the same key.
std::optional<Outcome> deleteSelectedTest(Station& station, ArchiveList& list) {
    IsamManager& isam = station.isam();
    int handle = isam.isopen(ArchiveFileName, BrowseOpenMode);
    const ListedTest* test = list.selected();
    std::vector<StoredFile> files;
    const bool found = handle >= 0 && test && list.seek(handle, *test);
    if (found) isam.isreadfiles(handle, files);
    const bool deleted = found && isam.isdelcurr(handle) == 0;
    if (handle >= 0) isam.isclose(handle);
    if (deleted) station.events().record("record-deleted", deletedRecord(*test, files), EventSync::Now);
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
    if (ReportHintCol + static_cast<int>(std::string_view(ReportHint).size()) < ScreenWidth - 1)
        console.putText(ReportHint, ArchiveTextAttribute, DeleteHintRow, ReportHintCol);
    if (test) showStoredVerdict(console, storedVerdict(list.storedFiles(*test)));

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
    case ReportKey:
        // No key is waited for: the key after r means what it means on the main menu.
        if (test) showInPassing(station, station.writeReport(test->recnum));
        endBrowse(console, list);
        return Outcome::ShowMenu;
    default: endBrowse(console, list); return Outcome::ShowMenu;
    }
}

} // namespace qvn
