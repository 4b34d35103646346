#pragma once
// Giving every record its row in the test table: the records a station of the
// previous version stored (it does not know the table), and every record of
// an archive made before the table, the first time a station or reader of
// this version finds them. Batches of records are indexed each in a
// transaction of its own, so a kill loses at most the batch under way and the
// next catch-up goes on where this one stopped; a record is indexed once
// whoever else indexes at the same moment.
#include "platform/isam/isam_backend.h"

#include <cstdint>
#include <functional>

namespace qvn {

inline constexpr int64_t CatchUpBatch = 500;

// Records indexed so far and all there were to index when the catch-up began.
using CatchUpProgress = std::function<void(int64_t indexed, int64_t toIndex)>;

struct CatchUp {
    int error = 0;        // 0, or the iserrno value where it stopped
    int64_t indexed = 0;  // rows written by this catch-up
    int64_t toIndex = 0;  // records without their row when it began (counted when progress is asked)
    bool complete = false; // no record is left without its row
};

// Makes the table when it is missing and indexes records without their row,
// oldest first, at most `most` of them (0: all). progress, when given, is
// told after each batch.
CatchUp indexMissingTests(IsamBackend& archive, const CatchUpProgress& progress = {}, int64_t most = 0);

// Whether some record lacks its row (a cheap look past the mark of those
// known to have theirs); ENOENT in error when the archive has no table yet.
bool testsMissing(IsamBackend& archive, int& error);

} // namespace qvn
