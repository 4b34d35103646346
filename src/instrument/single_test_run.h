#pragma once
#include "core/outcome.h"
#include "core/station.h"
#include "core/test_kind.h"

namespace qvn {

// One single measurement (frequency response, third harmonic, spectral noise or
// dropout) with its own bus start-up and capture file, then text mode and the
// single reduction of its kind.
// ShowMenu when it ran through: the workflow goes on with the test selection menu.
// EndProgram when an operation that must succeed failed: no reduction ran, and the
// identification screen that started it passes the outcome on to the main menu.
// Throws UntestableRoll when the test set could not measure the roll, and
// WorkingFileFailure when its capture or reduction files cannot be read or written.
Outcome runSingleTest(Station& station, TestKind kind);

} // namespace qvn
