#pragma once
// The archive copies follow their record without waiting for the disk, so a
// kill or power cut between the commit and the copies can leave a copy older
// than its record, or missing. At start-up the copies of the last tests
// stored here are compared with their records and made good from them.
#include "platform/isam/isam_manager.h"

namespace qvn {

// How many of the last records the check looks at, newest first.
inline constexpr int CheckedRecords = 8;

// Reads the tests this station stored last from the end of "recovery.log"
// (committed writes, and the write of a transaction the log does not see end,
// which the archive may hold), stopping at a rolled-back store, whose copies
// are newer than any record before it. Each base name is checked against its
// newest record; a copy that is missing or differs is rewritten from the
// record. Returns how many copies were rewritten.
int checkArchiveCopies(IsamManager& isam);

} // namespace qvn
