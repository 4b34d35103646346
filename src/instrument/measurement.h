#pragma once
// One measurement, from its command to the test set to its capture file: the part
// that the automatic test and the single runs share.
#include "instrument/step_end.h"
#include "core/station.h"
#include "core/test_kind.h"

namespace qvn {

enum class RunKind { Automatic, Single };

// Sends the kind's measurement command, awaits its end with its closing codes,
// reads the result out and writes it to the capture file of the run kind. The
// single runs differ where the bench needs it: no text mode until their end, and
// the frequency response and third harmonic runs free the transport themselves.
// Expects the devices in remote state and the level set up.
StepEnd measure(Station& station, TestKind kind, RunKind run);

} // namespace qvn
