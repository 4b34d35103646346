/*
 * Runs one step of the automatic test in a fixed order: stop and reset the transport, start it,
 * reset the test set, set the level, then measure. The transport is started before the test set's
 * level is read. Up to the level set-up, a failed operation ends the step before any measurement
 * command is sent.
 */
#include "instrument/measurement_step.h"

#include "instrument/gpib_calls.h"
#include "instrument/level_set_up.h"
#include "instrument/measurement.h"
#include "instrument/transport_codes.h"

namespace qvn {

namespace {

// Device clear, go-to-local and remote again: the device starts the step from a known state.
int resetToRemote(BenchControl& bench, std::string_view addresses) {
    // The clear leaves the device in local state, so remote must be set again before the next code
    // or command.
    if (int rc = clearToLocal(bench, addresses); rc != 0) return rc;
    return setRemoteAfterPause(bench, addresses);
}

} // namespace

StepEnd runMeasurementStep(Station& station, TestKind kind) {
    BenchControl bench = benchControlOf(station);
    if (sendTransportCodeAfterPause(bench, TransportStopCode) != 0) return StepEnd::BusFailure;
    if (resetToRemote(bench, TransportController) != 0) return StepEnd::BusFailure;
    if (sendTransportCodeAfterPause(bench, TransportStartCode) != 0) return StepEnd::BusFailure;
    if (resetToRemote(bench, AudioTestSet) != 0) return StepEnd::BusFailure;
    levelSetUp(bench, StandardLevelOffsetDb);
    return measure(station, kind, RunKind::Automatic);
}

} // namespace qvn
