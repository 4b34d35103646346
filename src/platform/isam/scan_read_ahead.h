#pragma once
// A scan read on a thread of its own while the caller looks at the records
// read before, so that the storage's work and the caller's overlap. Records
// go over in batches, at most two of them read ahead, so memory stays flat;
// a batch comes back to be filled again, so that its texts keep their room
// and no memory passes between the threads.
#include "platform/isam/isam_backend.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace qvn {

struct ScannedRecord {
    RecordRow row;
    std::vector<StoredFile> files;
};

// Records a batch holds.
inline constexpr size_t ScanBatchRecords = 64;

struct ScanBatch {
    std::vector<ScannedRecord> records; // the first `size` are this batch's; the rest wait to be filled again
    size_t size = 0;

    // The next record's place, with whatever it held before.
    ScannedRecord& next();
};

// Fills the batch (from size 0) with the next records, at most
// ScanBatchRecords; false when there are no more after them.
using ScanBatchRead = std::function<bool(ScanBatch& batch)>;

// Calls read on a thread of its own and visit on the caller's, record by
// record in order, until read has no more (true) or visit returns false
// (false). read is never called again once visit returned false, and is done
// when this returns; what either throws is thrown here.
bool readAhead(const ScanBatchRead& read, const RecordVisit& visit);

} // namespace qvn
