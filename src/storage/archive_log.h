#pragma once
// The archive's transaction log "recovery.log": the file manager opens only a
// log that is there, so the first store makes it. Without it no store can go on.
#include "platform/isam/isam_manager.h"

#include <optional>

namespace qvn {

// Why the log could not be set up.
struct ArchiveLogFailure {
    enum class Step {
        Create, // the empty log could not be made
        Close,  // the empty log just made could not be closed
        Open,   // the file manager could not open it
    };
    Step step = Step::Open;
    int error = 0; // the system error of a create or close, iserrno of an open
};

// Makes an empty "recovery.log" when there is none and opens it in the file
// manager. On a failure every file of isam is closed (iscleanup) and the
// failure comes back; nullopt when the log is open.
std::optional<ArchiveLogFailure> openArchiveLog(IsamManager& isam);

} // namespace qvn
