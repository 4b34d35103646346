/*
 * Turns the outcomes of keeping and sending tests into printed lines and, except in the two
 * failed-write cases, a screen. The lines are built from a pattern and go out first, so they are
 * already written while the screen is held. One shared routine then draws the screen, holds it and
 * pops it. Which outcome applies is decided by the caller.
 */
#include "archive/archive_spool_notice.h"

#include "core/show_until_key.h"
#include "platform/isam/archive_url.h"
#include "storage/archive_file.h"
#include "storage/archive_spool.h"

#include <cstdio>
#include <string>

namespace qvn {

namespace {

constexpr uint32_t NoticeShownMs = 3000;
constexpr int FirstNoticeRow = 4;
constexpr int SecondNoticeRow = 6;
constexpr int KeptAttribute = 0x0E;
constexpr int SentAttribute = 0x0B;
constexpr int FailedAttribute = 0x0F;
constexpr int PressAKeyRow = 10;
constexpr int PressAKeyAttribute = 0x07;

// The first pass only measures, the second fills a string of just that size; size() + 1 lets the
// terminator fall on the string's own final null. A negative n gives an empty string. The values
// pass as C varargs, so text must come in as c_str() and each %d needs an int.
template <class... Values>
std::string format(const char* pattern, Values... values) {
    const int n = std::snprintf(nullptr, 0, pattern, values...);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, values...);
    return out;
}

// The local archive has no address: its file's name stands for it.
std::string archiveNamed(const std::string& archive) {
    return archive.empty() ? ArchiveFileName : archiveUrlForDisplay(archive);
}
std::string archiveNamed(const StationSettings& settings) { return archiveNamed(settings.archive); }

// The length is tested first because 80 - size() is unsigned and would wrap for a longer text.
// SentText has 54 characters and so starts at column (80 - 54) / 2 = 13.
int centred(const std::string& text) { return text.size() >= 80 ? 0 : static_cast<int>((80 - text.size()) / 2); }

// The store's own result takes the place of its success or failure text and
// pops the screen as they do; a notice besides it leaves the screen as it was.
enum class Shown { AsStoreResult, Besides };

void show(Station& station, Shown shown, int attribute, const std::string& first, const std::string& second,
          Held held = Held::ForAWhile) {
    Console& console = station.console();
    // The restoreScreen(1) below runs for both kinds: a notice of its own pushes here to keep the
    // saved screens level, while a store result uses up one pushed before the call.
    if (shown == Shown::Besides) console.pushScreen();
    console.clearScreen();
    console.putText(first, attribute, FirstNoticeRow, centred(first));
    if (!second.empty()) console.putText(second, attribute, SecondNoticeRow, centred(second));
    holdNotice(station, held);
    console.restoreScreen(1);
}

} // namespace

// The prompt comes after the three seconds, on row 10 below both notice rows, so the notice must
// still be on the screen when this is called.
void holdNotice(Station& station, Held held) {
    station.delayMs(NoticeShownMs);
    if (held == Held::ForAWhile) return;
    const std::string press(PressAKeyText);
    station.console().putText(press, PressAKeyAttribute, PressAKeyRow, centred(press));
    station.readKey();
}

void tellTestKept(Station& station, const std::filesystem::path& spoolFile, const std::string& failure) {
    station.printText(format(KeptMessage, archiveNamed(station.settings()).c_str(), failure.c_str(),
                             spoolFile.string().c_str()));
    show(station, Shown::AsStoreResult, KeptAttribute, KeptOnStationText, SentLaterText, Held::UntilAKey);
}

void tellTestNotKept(Station& station, const std::string& failure) {
    station.printText(
        format(NotKeptMessage, archiveNamed(station.settings()).c_str(), failure.c_str(), SpoolFolderName));
    show(station, Shown::AsStoreResult, FailedAttribute, NotKeptText, "", Held::UntilAKey);
}

void printFailedTestKept(Station& station, const std::filesystem::path& spoolFile, const std::string& failure) {
    station.printText(format(KeptAfterFailureMessage, archiveNamed(station.settings()).c_str(), failure.c_str(),
                             spoolFile.string().c_str()));
}

void printFailedTestNotKept(Station& station, const std::string& failure) {
    station.printText(
        format(NotKeptAfterFailureMessage, archiveNamed(station.settings()).c_str(), failure.c_str(), SpoolFolderName));
}

void tellSpoolSent(Station& station, int sent) {
    station.printText(format(SentMessage, sent, archiveNamed(station.settings()).c_str()));
    show(station, Shown::Besides, SentAttribute, SentText, std::to_string(sent));
}

void tellSpoolForOtherArchives(Station& station, const std::map<std::string, int>& waiting) {
    if (waiting.empty()) return;
    std::string second;
    for (const auto& [archive, count] : waiting) {
        const std::string named = archiveNamed(archive);
        station.printText(format(OtherArchiveMessage, count, named.c_str(), archiveNamed(station.settings()).c_str()));
        // Two tests for A and one for B read "2 for A, 1 for B", in the map's key order.
        second += (second.empty() ? "" : ", ") + std::to_string(count) + " for " + named;
    }
    // Another archive than the one meant is a set-up the operator must see to put right.
    show(station, Shown::Besides, KeptAttribute, OtherArchiveText, second, Held::UntilAKey);
}

void tellSpoolWaiting(Station& station, int waiting, const std::string& failure) {
    station.printText(format(WaitingMessage, waiting, archiveNamed(station.settings()).c_str(), failure.c_str()));
    show(station, Shown::Besides, KeptAttribute, WaitingText, std::to_string(waiting));
}

} // namespace qvn
