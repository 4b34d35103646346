#pragma once
#include "core/station.h"

namespace qvn {

// Tells the operator the roll cannot be tested, stops the transport and ends the
// program with exit code 0 (ProgramExit, UntestableRoll). Returns only when one of
// its bus operations fails.
void rejectRoll(Station& station);

} // namespace qvn
