/*
 * Runs the store of the finished test and shows how it ended. storeWorkingTest does the work and
 * gives either a log failure, which leaves as an exception, or an outcome. Tests sent earlier and
 * a refused write are reported before the result itself. A result screen pops one saved screen at
 * its end, so the caller must have pushed one.
 */
#include "archive/archive_store_screen.h"

#include "archive/archive_spool_notice.h"
#include "storage/archive_file.h"

#include <cstdio>
#include <string>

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

// The buffer is copied into the returned string, so nothing points into it afterwards. The open
// failure is built after the switch, which leaves every path with a return.
std::string logMessage(const ArchiveLogFailure& failure) {
    char message[128];
    switch (failure.step) {
    case ArchiveLogFailure::Step::Create:
        std::snprintf(message, sizeof message, CannotCreateLogMessage, RecoveryLogName, failure.error);
        return message;
    case ArchiveLogFailure::Step::Close: return CannotCloseLogMessage;
    case ArchiveLogFailure::Step::Open: break;
    }
    std::snprintf(message, sizeof message, CannotOpenLogMessage, failure.error);
    return message;
}

[[noreturn]] void endForLog(Station& station, const ArchiveLogFailure& failure) {
    const std::string message = logMessage(failure);
    // Printed with its newline, which the exception's text leaves out; if a message had none,
    // substr would take it whole.
    station.printText(message);
    // The screen's line goes with the test; standard error keeps the reason.
    throw ArchiveLogNotSetUp(message.substr(0, message.find('\n')));
}

void showResult(Station& station, const ResultText& result, const std::string& below = "") {
    station.console().clearScreen();
    station.console().putText(result.text, result.attribute, result.row, result.col);
    // KeptAfterFailureText has 61 characters, so it starts at column (80 - 61) / 2 = 9, on row 4 +
    // 2 = 6.
    if (!below.empty())
        station.console().putText(below, result.attribute, result.row + 2,
                                  below.size() < 80 ? static_cast<int>((80 - below.size()) / 2) : 0);
    station.delayMs(ResultShownMs);
    station.console().restoreScreen(1);
}

void tellWriteRefused(Station& station, int error) {
    char message[64];
    std::snprintf(message, sizeof message, WriteRefusedMessage, error);
    station.printText(message);
}

// The database out of reach: the spool's notice takes the place of the store's result.
void tellKeptForLater(Station& station, const StoreOutcome& outcome) {
    if (outcome.keptIn) tellTestKept(station, *outcome.keptIn, outcome.failure);
    else tellTestNotKept(station, outcome.failure);
}

// Any other failure: the failure text, with where the test is kept below it, and the cleanup after.
void tellKeptAfterFailure(Station& station, const StoreOutcome& outcome) {
    // The reason goes to the printed line and the screen has only the fixed texts. Unlike the
    // notice for an unreachable database, this one goes after three seconds without a key.
    if (outcome.keptIn) {
        printFailedTestKept(station, *outcome.keptIn, outcome.failure);
        showResult(station, Failed, KeptAfterFailureText);
    } else {
        printFailedTestNotKept(station, outcome.failure);
        showResult(station, Failed, NotKeptText);
    }
    station.printText(FinishedCleanupMessage);
}

} // namespace

StoreOutcome storeTest(Station& station, const TestVerdict& verdict, const TestBench& bench) {
    const StoreAttempt attempt = storeWorkingTest(station.isam(), verdict, bench);
    // endForLog does not return, so the std::get below cannot meet a log failure.
    if (const auto* failure = std::get_if<ArchiveLogFailure>(&attempt)) endForLog(station, *failure);
    const StoreOutcome& outcome = std::get<StoreOutcome>(attempt);
    // This notice pushes and pops a screen of its own, so the one saved for the result is still
    // there afterwards.
    if (outcome.sentBefore > 0) tellSpoolSent(station, outcome.sentBefore);
    if (outcome.refusedWrite) tellWriteRefused(station, *outcome.refusedWrite);
    switch (outcome.stop) {
    case StoreOutcome::Stop::Committed: showResult(station, Succeeded); break;
    case StoreOutcome::Stop::NoArchiveFile: break; // shown nothing
    case StoreOutcome::Stop::Unreachable: tellKeptForLater(station, outcome); break;
    case StoreOutcome::Stop::Refused: tellKeptAfterFailure(station, outcome); break;
    }
    return outcome;
}

} // namespace qvn
