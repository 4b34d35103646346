#pragma once
// Adding an archive copy to the archive file in a transaction of the log of
// its own, the one way the store and the send of spooled tests both do it.
#include "platform/isam/isam_manager.h"
#include "storage/archive_copy.h"

#include <cstdint>
#include <functional>

namespace qvn {

// How an addition ended. Its transaction is over by then: committed, or
// rolled back after iserrno was taken.
struct ArchiveAddition {
    enum class Stop { Committed, AtOpen, AtWrite, BeforeCommit, AtCommit };
    Stop stop = Stop::Committed;
    int error = 0;            // iserrno where it stopped
    int64_t recordNumber = 0; // the number the write gave the record, once written
};

// Run between the write and the commit with the record's number; false stops the addition there.
using BeforeCommit = std::function<bool(int64_t recordNumber)>;

// Begins the transaction, opens the archive file for the store, fits the
// copy's record to the file's record length, writes it with its files,
// closes the file, runs beforeCommit when given, and commits.
ArchiveAddition addToArchive(IsamManager& isam, ArchiveCopy& copy, const BeforeCommit& beforeCommit = {});

} // namespace qvn
