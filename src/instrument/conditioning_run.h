#pragma once
#include "core/outcome.h"
#include "core/station.h"

namespace qvn {

// The "Rock and Roll Program": winds the tape back and forth 25 times (264 s).
// ShowMenu when it ran through; EndProgram when an operation that must succeed failed.
Outcome runConditioning(Station& station);

} // namespace qvn
