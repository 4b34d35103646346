#pragma once
// Archiving a finished automatic test as the operator sees it: the storage
// stores it (storage/archive_store.h), and here its outcome is shown: the
// success or failure text for three seconds, the spool's notices, and the
// file manager's lines on the standard output.
#include "core/station.h"
#include "storage/archive_store.h"

#include <stdexcept>

namespace qvn {

inline constexpr const char* CannotCreateLogMessage = "Cannot create log file \"%s\", system error %d.\n";
inline constexpr const char* CannotCloseLogMessage = "Cannot close  the log file\n";
inline constexpr const char* CannotOpenLogMessage = "Cannot open log file, islogopen error %d\n";
inline constexpr const char* TransactionSucceededText = "The Data-Base Transaction Was Successful";
inline constexpr const char* TransactionFailedText = "The Data-Base Transaction Failed";
inline constexpr const char* FinishedCleanupMessage = "Finished cleanup\n";
inline constexpr const char* WriteRefusedMessage = "iswrite error %d for oxfile\n";

// The store could not set up the archive's log and has printed why; what()
// is the printed line. The test cannot be finished: the shell ends the
// program on it.
class ArchiveLogNotSetUp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stores the working test, judged as verdict and measured on bench, and shows
// how that went. Throws ArchiveLogNotSetUp when the log cannot be set up.
StoreOutcome storeTest(Station& station, const TestVerdict& verdict, const TestBench& bench);

} // namespace qvn
