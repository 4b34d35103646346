#pragma once
// Archiving a finished automatic test: one record in "oxfile" under a
// transaction logged in "recovery.log", with the test's files, and the
// archive copies beside it.
#include "core/station.h"

#include <string>

namespace qvn {

inline constexpr const char* CannotCreateLogMessage = "Cannot create log file \"%s\", system error %d.\n";
inline constexpr const char* CannotCloseLogMessage = "Cannot close  the log file\n";
inline constexpr const char* CannotOpenLogMessage = "Cannot open log file, islogopen error %d\n";
inline constexpr const char* TransactionSucceededText = "The Data-Base Transaction Was Successful";
inline constexpr const char* TransactionFailedText = "The Data-Base Transaction Failed";
inline constexpr const char* FinishedCleanupMessage = "Finished cleanup\n";
inline constexpr const char* WriteRefusedMessage = "iswrite error %d for oxfile\n";

inline constexpr const char* NoArchiveFileReason = "there is no archive file oxfile";

// How a store ended, for the one who tells the operator the test is finished.
struct StoreOutcome {
    enum class Result {
        Stored,  // the record and its files are in the archive
        Spooled, // kept in archive-spool/, stored at the next store or start
        Failed,  // not in the archive and not kept: only the archive copies are on disk
    };
    Result result = Result::Stored;
    std::string reason; // why the test is not in the archive yet; empty when stored
};

// Ends the program with exit code 1 (ProgramExit, ArchiveLogNotSetUp) when the
// log cannot be set up.
StoreOutcome storeTest(Station& station);

} // namespace qvn
