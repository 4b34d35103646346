#include "archive/archive_store.h"

#include "archive/archive_copy.h"
#include "archive/archive_file.h"
#include "archive/archive_spool.h"
#include "archive/archive_spool_notice.h"
#include "archive/archive_transaction.h"
#include "archive/send_spooled_tests.h"
#include "platform/program_exit.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace qvn {

namespace {

constexpr uint32_t ResultShownMs = 3000;

struct ResultText {
    const char* text;
    int row;
    int col;
    int attribute;
};
constexpr ResultText Succeeded{TransactionSucceededText, 4, 19, 0x0B};
constexpr ResultText Failed{TransactionFailedText, 4, 23, 0x0F};

[[noreturn]] void endForLog(Station& station, const std::string& message) {
    station.printText(message);
    station.isam().iscleanup();
    // The screen's line goes with the program; standard error keeps the reason.
    throw ProgramExit(ExitCode::ArchiveLogNotSetUp, message.substr(0, message.find('\n')));
}

// The file manager opens only a log that is there; the first store makes it.
void createLogWhenMissing(Station& station) {
    int fd = ::open(RecoveryLogName, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return;
        char message[128];
        std::snprintf(message, sizeof message, CannotCreateLogMessage, RecoveryLogName, errno);
        endForLog(station, message);
    }
    if (::close(fd) != 0) endForLog(station, CannotCloseLogMessage);
}

void showResult(Station& station, const ResultText& result, const std::string& below = "") {
    station.console().clearScreen();
    station.console().putText(result.text, result.attribute, result.row, result.col);
    if (!below.empty())
        station.console().putText(below, result.attribute, result.row + 2,
                                  below.size() < 80 ? static_cast<int>((80 - below.size()) / 2) : 0);
    station.delayMs(ResultShownMs);
    station.console().restoreScreen(1);
}

// The plant database out of reach: the test waits in the spool instead of being lost.
StoreOutcome keepForLater(Station& station, const ArchiveCopy& copy, std::optional<int64_t> sentAs) {
    const std::string why = "the archive cannot be reached: " + failureReason(station.isam(), IsamUnreachable);
    if (auto path = spoolTest(copy, sentAs)) {
        tellTestKept(station, *path);
        return {StoreOutcome::Result::Spooled, why};
    }
    tellTestNotKept(station);
    return {StoreOutcome::Result::Failed, why + "; it cannot be kept on this station"};
}

// Any other failure to open, write or commit: the failure is shown and the test
// waits in the spool all the same, to be stored at the next store or start.
StoreOutcome keepAfterFailure(Station& station, const ArchiveCopy& copy, int error) {
    const std::string why = "the record cannot be written: " + failureReason(station.isam(), error);
    if (auto path = spoolTest(copy)) {
        printFailedTestKept(station, *path, error);
        showResult(station, Failed, KeptAfterFailureText);
        return {StoreOutcome::Result::Spooled, why};
    }
    printFailedTestNotKept(station, error);
    showResult(station, Failed, NotKeptText);
    return {StoreOutcome::Result::Failed, why + "; it cannot be kept on this station"};
}

void tellWriteRefused(Station& station, int error) {
    char message[64];
    std::snprintf(message, sizeof message, WriteRefusedMessage, error);
    station.printText(message);
}

// No archive file at all: the station was never set up for one, and the copies are all there is.
bool noArchiveFile(const ArchiveAddition& added) {
    return added.stop == ArchiveAddition::Stop::AtOpen && added.error == ENOENT;
}

} // namespace

StoreOutcome storeTest(Station& station) {
    IsamManager& isam = station.isam();
    createLogWhenMissing(station);
    if (isam.islogopen(RecoveryLogName) < 0) {
        char message[64];
        std::snprintf(message, sizeof message, CannotOpenLogMessage, isam.iserrno());
        endForLog(station, message);
    }
    // Tests kept while the database was out of reach go first, in the order they were made.
    sendSpooledTests(station);
    ArchiveCopy copy;
    prepareArchiveCopy(copy);
    const ArchiveAddition added = addToArchive(isam, copy);
    using Stop = ArchiveAddition::Stop;
    if (added.stop == Stop::Committed) {
        showResult(station, Succeeded);
        return {StoreOutcome::Result::Stored, ""};
    }
    if (noArchiveFile(added)) return {StoreOutcome::Result::Failed, NoArchiveFileReason};
    if (added.stop == Stop::AtWrite) tellWriteRefused(station, added.error);
    // A commit without an answer may have happened: the record number tells at the send.
    if (added.error == IsamUnreachable)
        return keepForLater(station, copy,
                            added.stop == Stop::AtCommit ? std::optional<int64_t>(added.recordNumber) : std::nullopt);
    const StoreOutcome outcome = keepAfterFailure(station, copy, added.error);
    isam.islogclose();
    isam.iscleanup();
    station.printText(FinishedCleanupMessage);
    // As after every refused write the copies are made a second time; with the log closed no record follows.
    prepareArchiveCopy(copy);
    return outcome;
}

} // namespace qvn
