/*
 * Takes both devices through a fixed sequence before an automatic measurement: transport stopped,
 * reset and started, then the test set reset and its level set up. A nonzero result from a
 * transport code or a reset ends the step there, so no later command reaches a device in an
 * unknown state.
 */
#include "instrument/measurement_step.h"

#include "instrument/gpib_calls.h"
#include "instrument/level_set_up.h"
#include "instrument/measurement.h"
#include "instrument/transport_codes.h"

namespace qvn {

namespace {

// Device clear, go-to-local and remote again: the device starts the step from a known state.
int resetToRemote(Station& station, std::string_view addresses) {
    // When the clear fails its code is returned at once and remote is not attempted.
    if (int rc = clearToLocal(station, addresses); rc != 0) return rc;
    return setRemoteAfterPause(station, addresses);
}

} // namespace

StepEnd runMeasurementStep(Station& station, TestKind kind) {
    if (sendTransportCodeAfterPause(station, TransportStopCode) != 0) return StepEnd::BusFailure;
    if (resetToRemote(station, TransportController) != 0) return StepEnd::BusFailure;
    if (sendTransportCodeAfterPause(station, TransportStartCode) != 0) return StepEnd::BusFailure;
    if (resetToRemote(station, AudioTestSet) != 0) return StepEnd::BusFailure;
    levelSetUp(station, StandardLevelOffsetDb);
    return measure(station, kind, RunKind::Automatic);
}

} // namespace qvn
