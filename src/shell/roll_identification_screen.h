#pragma once
// The roll identification before an automatic test (main-menu key 9, and
// after the master set selection): 's' writes "frhead.qvn" and starts the test.
#include "core/outcome.h"
#include "core/station.h"

#include <string_view>

namespace qvn {

// Runs the screen and whatever the operator chooses; returns with the cursor
// at row 0, column 0 when the chosen path returns.
Outcome enterRollIdentification(Station& station);

// Writes the header text to "frhead.qvn" (exit code 1 when it cannot be
// created) and runs the automatic test sequence; a failure it cannot go on
// from ends the program (run_failure_exit.h), and every end of the program
// during the test is in the event log as the test stopped.
Outcome writeHeaderAndStart(Station& station, std::string_view headerText);

} // namespace qvn
