#pragma once
// Archiving a finished automatic test: one record in "oxfile" under a
// transaction logged in "recovery.log", with the test's files, and the
// archive copies beside it.
#include "core/station.h"

namespace qvn {

inline constexpr const char* CannotCreateLogMessage = "Cannot create log file \"%s\", system error %d.\n";
inline constexpr const char* CannotCloseLogMessage = "Cannot close  the log file\n";
inline constexpr const char* CannotOpenLogMessage = "Cannot open log file, islogopen error %d\n";
inline constexpr const char* TransactionSucceededText = "The Data-Base Transaction Was Successful";
inline constexpr const char* TransactionFailedText = "The Data-Base Transaction Failed";
inline constexpr const char* FinishedCleanupMessage = "Finished cleanup\n";
inline constexpr const char* WriteRefusedMessage = "iswrite error %d for oxfile\n";

// Ends the program with exit code 1 (ProgramExit, ArchiveLogNotSetUp) when the
// log cannot be set up.
void storeTest(Station& station);

} // namespace qvn
