#include "storage/archive_store.h"

#include "storage/archive_copy.h"
#include "storage/archive_failure_reason.h"
#include "storage/archive_spool.h"
#include "storage/archive_transaction.h"
#include "storage/send_spooled_tests.h"
#include "storage/test_table_catch_up.h"
#include "platform/isam/isam_codes.h"

#include <cerrno>
#include <chrono>

namespace qvn {

namespace {

constexpr const char* NotKeptReason = "; it cannot be kept on this station";

// The plant database out of reach: the test waits in the spool instead of being lost.
StoreOutcome keepForLater(IsamManager& isam, const ArchiveCopy& copy, const ArchiveAddition& added) {
    StoreOutcome outcome;
    outcome.stop = StoreOutcome::Stop::Unreachable;
    outcome.failure = lastFailureLine(isam);
    outcome.reason = "the archive cannot be reached: " + failureReason(isam, IsamUnreachable);
    // A commit without an answer may have happened: the record number tells at the send.
    const bool sendBegun = added.stop == ArchiveAddition::Stop::AtCommit;
    outcome.keptIn = spoolTest(copy, sendBegun ? std::optional<int64_t>(added.recordNumber) : std::nullopt);
    outcome.result = outcome.keptIn ? StoreOutcome::Result::Spooled : StoreOutcome::Result::Failed;
    if (!outcome.keptIn) outcome.reason += NotKeptReason;
    return outcome;
}

// Any other failure to open, write or commit: the test waits in the spool all
// the same, to be stored at the next store or start, and the log is closed.
StoreOutcome keepAfterFailure(IsamManager& isam, const ArchiveCopy& copy, int error) {
    StoreOutcome outcome;
    outcome.stop = StoreOutcome::Stop::Refused;
    outcome.failure = failureReason(isam, error);
    outcome.reason = "the record cannot be written: " + outcome.failure;
    outcome.keptIn = spoolTest(copy);
    outcome.result = outcome.keptIn ? StoreOutcome::Result::Spooled : StoreOutcome::Result::Failed;
    if (!outcome.keptIn) outcome.reason += NotKeptReason;
    isam.islogclose();
    isam.iscleanup();
    return outcome;
}

// No archive file at all: the station was never set up for one, and the copies are all there is.
bool noArchiveFile(const ArchiveAddition& added) {
    return added.stop == ArchiveAddition::Stop::AtOpen && added.error == ENOENT;
}

StoreOutcome settle(IsamManager& isam, const ArchiveCopy& copy, const ArchiveAddition& added) {
    if (added.stop == ArchiveAddition::Stop::Committed) return {};
    if (noArchiveFile(added)) {
        StoreOutcome outcome;
        outcome.result = StoreOutcome::Result::Failed;
        outcome.reason = NoArchiveFileReason;
        outcome.stop = StoreOutcome::Stop::NoArchiveFile;
        return outcome;
    }
    StoreOutcome outcome =
        added.error == IsamUnreachable ? keepForLater(isam, copy, added)
                                       : keepAfterFailure(isam, copy, added.error);
    if (added.stop == ArchiveAddition::Stop::AtWrite) outcome.refusedWrite = added.error;
    return outcome;
}

} // namespace

StoreAttempt storeWorkingTest(IsamManager& isam, const TestVerdict& verdict, const TestBench& bench,
                              const std::string& archive) {
    const auto start = std::chrono::steady_clock::now();
    if (auto failure = openArchiveLog(isam)) return *failure;
    // Tests kept while the database was out of reach go first, in the order they were made.
    const SpoolSending sending = sendSpooledTests(isam, archive);
    ArchiveCopy copy;
    prepareArchiveCopy(copy, verdict, bench);
    copy.archive = archive;
    // An archive the send found out of reach is not waited for a second time.
    const ArchiveAddition added = sending.unreachable ? ArchiveAddition{ArchiveAddition::Stop::AtOpen, IsamUnreachable}
                                                      : addToArchive(isam, copy);
    StoreOutcome outcome = settle(isam, copy, added);
    outcome.sentBefore = sending.sent;
    if (added.stop == ArchiveAddition::Stop::Committed) outcome.recordNumber = added.recordNumber;
    // Only now, the record or the spool holding the test durably, the copies: they wait for no disk.
    writeArchiveCopies(copy);
    outcome.storeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Records stored by stations that do not know the test table get their rows
    // a batch at a time; a failure here leaves them to the next store or reader.
    if (outcome.result == StoreOutcome::Result::Stored) indexMissingTests(*isam.isbackend(), {}, CatchUpBatch);
    return outcome;
}

} // namespace qvn
