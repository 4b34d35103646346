/*
 * Walks the records of one oxide batch until the record number matches.
 */
#include "storage/seek_record.h"

namespace qvn {

bool seekRecord(IsamManager& isam, int handle, ArchiveRecord& buffer, const ArchiveRecord& record, int64_t recnum) {
    buffer = record;
    const std::string key = record.load(ArchiveField::OxideBatch);
    for (int mode = ISEQUAL; isam.isread(handle, buffer.bytes(), mode) == 0; mode = ISNEXT) {
        if (isam.isrecnum() == recnum) return true;
        // ISNEXT runs on into the following key, so the walk stops where the batch changes.
        if (buffer.load(ArchiveField::OxideBatch) != key) break;
    }
    return false;
}

} // namespace qvn
