#pragma once
// What a store adds to the archive: the record made from the header file and
// the test's thirteen working files and the master's, kept with the record in the same write.
#include "core/test_bench.h"
#include "measurement/verdict.h"
#include "platform/isam/isam_backend.h"
#include "storage/archive_record.h"

#include <vector>

namespace qvn {

struct ArchiveCopy {
    ArchiveRecord record;
    std::vector<StoredFile> files; // by archive copy number, then the master's; a missing file is left out
    std::string archive;           // the archive the test is meant for: its URL, empty for the local "oxfile"
};

// Fills copy from "frhead.qvn" read line by line (a field left empty stays
// empty, the later fields keep their places) and the working files, and adds
// the verdict judged of them (archive_verdict.h) and the bench that measured
// them (archive_bench.h) to the files kept with the record. Writes nothing:
// the copies follow the record (writeArchiveCopies). Always returns 0.
int prepareArchiveCopy(ArchiveCopy& copy, const TestVerdict& verdict, const TestBench& bench);

// Writes the archive copies "%s.1".."%s.14" of the copy's working files, each
// whole or not at all, without waiting for the disk: the record (or the
// spool) holds the same bytes durably, and the check at start-up
// (archive_copies_check.h) makes good a copy that a power cut took.
void writeArchiveCopies(const ArchiveCopy& copy);

} // namespace qvn
