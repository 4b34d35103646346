#include "archive/archive_spool_notice.h"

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

template <class... Values>
std::string format(const char* pattern, Values... values) {
    const int n = std::snprintf(nullptr, 0, pattern, values...);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, values...);
    return out;
}

std::string archiveShown(const StationSettings& settings) { return archiveUrlForDisplay(settings.archive); }

// The local archive has no address: its file's name stands for it.
std::string archiveNamed(const StationSettings& settings) {
    return settings.archive.empty() ? ArchiveFileName : archiveShown(settings);
}

int centred(const std::string& text) { return text.size() >= 80 ? 0 : static_cast<int>((80 - text.size()) / 2); }

// The store's own result takes the place of its success or failure text and
// pops the screen as they do; a notice besides it leaves the screen as it was.
enum class Shown { AsStoreResult, Besides };

void show(Station& station, Shown shown, int attribute, const std::string& first, const std::string& second) {
    Console& console = station.console();
    if (shown == Shown::Besides) console.pushScreen();
    console.clearScreen();
    console.putText(first, attribute, FirstNoticeRow, centred(first));
    if (!second.empty()) console.putText(second, attribute, SecondNoticeRow, centred(second));
    station.delayMs(NoticeShownMs);
    console.restoreScreen(1);
}

} // namespace

void tellTestKept(Station& station, const std::filesystem::path& spoolFile, const std::string& failure) {
    station.printText(format(KeptMessage, archiveShown(station.settings()).c_str(), failure.c_str(),
                             spoolFile.string().c_str()));
    show(station, Shown::AsStoreResult, KeptAttribute, KeptOnStationText, SentLaterText);
}

void tellTestNotKept(Station& station, const std::string& failure) {
    station.printText(
        format(NotKeptMessage, archiveShown(station.settings()).c_str(), failure.c_str(), SpoolFolderName));
    show(station, Shown::AsStoreResult, FailedAttribute, NotKeptText, "");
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
    station.printText(format(SentMessage, sent, archiveShown(station.settings()).c_str()));
    show(station, Shown::Besides, SentAttribute, SentText, std::to_string(sent));
}

void tellSpoolWaiting(Station& station, int waiting, const std::string& failure) {
    station.printText(format(WaitingMessage, waiting, archiveShown(station.settings()).c_str(), failure.c_str()));
    show(station, Shown::Besides, KeptAttribute, WaitingText, std::to_string(waiting));
}

} // namespace qvn
