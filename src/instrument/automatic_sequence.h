#pragma once
#include "core/outcome.h"
#include "core/station.h"

#include <cstdint>

namespace qvn {

// Every fixed wait of the automatic test together, from its start to the end of
// the end tune, the test set's measurements aside: the base of the estimate of the
// time left that the wait picture shows.
inline constexpr uint64_t AutomaticTestFixedWaitMs = 789000;

// The automatic test of a roll, started once its identification is written.
// Ends in a warm restart (WarmRestartRequested); throws UntestableRoll when the
// test set could not measure the roll, WorkingFileFailure when a capture or
// reduction file cannot be read or written, GpibLinkLost when the link to the
// bus is lost, ArchiveLogNotSetUp when the store cannot set up the archive's
// log. Returns only when a bus operation that must succeed failed (or no
// service request came in time), and then always EndProgram, which the screen
// that started it passes on.
Outcome runTestSequence(Station& station);

} // namespace qvn
