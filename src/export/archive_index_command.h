#pragma once
// `qvn-station archive index`: gives every stored test its row in the test
// table, with a progress bar on a terminal: the step of a plant's upgrade
// that indexes an archive of the previous version at a chosen time rather
// than at its first open. Killed, it goes on where it stopped when run again.
#include "platform/exit_code.h"
#include "platform/isam/isam_backend.h"

namespace qvn {

// Completed with the count on standard error, or ArchiveNotRead with the reason.
ExitCode runArchiveIndex(IsamBackend& archive);

} // namespace qvn
