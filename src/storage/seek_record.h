#pragma once
// Finding one record itself, by its record number, among those with its key.
#include "platform/isam/isam_manager.h"
#include "storage/archive_record.h"

#include <cstdint>

namespace qvn {

// Reads from record's key on (ISEQUAL, then ISNEXT while the key stays)
// until the record numbered recnum; true with handle on it and its image in
// buffer. False when it is not there, or the read failed (iserrno says which).
bool seekRecord(IsamManager& isam, int handle, ArchiveRecord& buffer, const ArchiveRecord& record, int64_t recnum);

} // namespace qvn
