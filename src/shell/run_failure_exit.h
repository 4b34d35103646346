#pragma once
// How the failures a run cannot go on from end the program: each with the exit
// code and message the operator's scripts know it by.
#include "core/outcome.h"
#include "core/station.h"
#include "instrument/untestable_roll.h"
#include "platform/program_exit.h"
#include "results/working_file_failure.h"

#include <functional>

namespace qvn {

// Exit code 1, "cannot open NAME" or "cannot create NAME".
ProgramExit programExitFor(const WorkingFileFailure& failure);
// Exit code 0 without a message: the operator has been told on the screen.
ProgramExit programExitFor(const UntestableRoll& rejected);

// Runs `run`; a failure it cannot go on from ends the program (ProgramExit, as programExitFor says).
Outcome runEndingTheProgramOnFailure(const std::function<Outcome()>& run);

// The same for a test or a single run, whose end with the program (a file that
// cannot be written, an untestable roll, the operator's exit) is logged as
// "test-stopped" with its reason and exit code.
Outcome runTestEndingTheProgramOnFailure(Station& station, const std::function<Outcome()>& run);

} // namespace qvn
