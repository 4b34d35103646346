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
};

// Fills copy from "frhead.qvn" read line by line (a field left empty stays
// empty, the later fields keep their places) and makes the archive copies
// "%s.1".."%s.14" of the working files, and adds the verdict judged of them
// (archive_verdict.h) and the bench that measured them (archive_bench.h) to
// the files kept with the record. Always returns 0.
int prepareArchiveCopy(ArchiveCopy& copy, const TestVerdict& verdict, const TestBench& bench);

} // namespace qvn
