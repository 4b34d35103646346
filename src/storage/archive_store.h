#pragma once
// Archiving a finished automatic test: the tests kept in the spool go first,
// then one record in "oxfile" under a transaction logged in "recovery.log",
// with the test's files, and the archive copies beside it. What became of
// the test comes back as a value, for the screens to tell the operator.
#include "core/test_bench.h"
#include "measurement/verdict.h"
#include "storage/archive_log.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace qvn {

inline constexpr const char* NoArchiveFileReason = "there is no archive file oxfile";

// How a store ended.
struct StoreOutcome {
    enum class Result {
        Stored,  // the record and its files are in the archive
        Spooled, // kept in archive-spool/, stored at the next store or start
        Failed,  // not in the archive and not kept: only the archive copies are on disk
    };
    // Where the record's way into the archive ended.
    enum class Stop {
        Committed,
        NoArchiveFile, // the station has no archive file: the copies are all there is
        Unreachable,   // the plant database cannot be reached
        Refused,       // any other failure to open, write or commit: the log is closed after it
    };
    Result result = Result::Stored;
    std::string reason; // why the test is not in the archive yet; empty when stored
    Stop stop = Stop::Committed;
    std::optional<int> refusedWrite;             // iserrno of a write the archive file refused
    std::string failure;                         // the storage's words for the failure, one line
    std::optional<std::filesystem::path> keptIn; // the spool file that keeps the test
    int sentBefore = 0;                          // tests kept earlier that went to the archive first
    std::optional<int64_t> recordNumber;         // the record the test went into, once stored
};

// The log could not be set up (nothing is stored), or how the store ended.
using StoreAttempt = std::variant<ArchiveLogFailure, StoreOutcome>;

// Opens the log (making it when missing), sends the spooled tests, makes the
// archive copy of the working files (archive_copy.h) and adds it to the
// archive. A test that cannot go in is kept in the spool; after a failure
// other than the database out of reach the log is closed and the copies are
// made a second time, as after every refused write.
StoreAttempt storeWorkingTest(IsamManager& isam, const TestVerdict& verdict, const TestBench& bench);

} // namespace qvn
