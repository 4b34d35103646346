#pragma once
#include "instrument/step_end.h"
#include "core/station.h"
#include "core/test_kind.h"

namespace qvn {

// One measurement step of the automatic test (any kind but the frequency response):
// resets both devices, runs the transport's prologue and the level set-up, then the
// measurement into its capture file. Expects the board initialised; leaves both
// devices in local state at its normal end. A failed operation that must succeed
// ends the step at once (BusFailure); the sequence goes on with its next step.
StepEnd runMeasurementStep(Station& station, TestKind kind);

} // namespace qvn
