#pragma once
// A test whose store could not set up the archive's log cannot be finished:
// the program ends with exit code 1 (ArchiveLogNotSetUp) and the store's line.
#include "archive/archive_store_screen.h"
#include "core/station.h"

namespace qvn {

// Notes the stopped test in the event log and ends the program (ProgramExit).
[[noreturn]] void endForArchiveLog(Station& station, const ArchiveLogNotSetUp& failure);

} // namespace qvn
