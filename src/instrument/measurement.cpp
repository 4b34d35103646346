/*
 * Takes one measurement from its command to its capture file. The MeasurementKind looked up for
 * the test supplies the commands, the pause, the reply length and the file names, and its end
 * value selects the order of halt and stop codes in awaitEnd. A failure reported before the reply
 * is read returns at once, with no capture written.
 */
#include "instrument/measurement.h"

#include "instrument/activity_scope.h"
#include "instrument/gpib_calls.h"
#include "instrument/measurement_kinds.h"
#include "instrument/reply_capture.h"
#include "instrument/transport_codes.h"
#include "instrument/wait_for_completion.h"

namespace qvn {

namespace {

// Ends a running measurement of the audio test set.
constexpr std::string_view HaltCommand = "ST";
constexpr uint32_t BeforeHaltMs = 2000;
constexpr uint32_t BeforeReadOutMs = 1000;
constexpr const char* DropoutCountActivity = "Counting dropouts";

// Any nonzero driver result becomes BusFailure; the number itself goes no further.
StepEnd endOf(int rc) { return rc == 0 ? StepEnd::Completed : StepEnd::BusFailure; }

int haltAfterPause(Station& station) {
    station.delayMs(BeforeHaltMs);
    return sendText(station.bus(), AudioTestSet, HaltCommand);
}

StepEnd awaitEnd(Station& station, const MeasurementKind& measurement, RunKind run) {
    const MeasurementEnd end = measurement.end;
    // This end goes by time alone, so it must branch off before waitForCompletion.
    if (end == MeasurementEnd::FixedTimeHaltThenStop) {
        {
            // The inner block ends the activity before the halt goes out, so the countdown covers
            // the counting time and not the closing codes.
            ActivityScope activity(station, DropoutCountActivity, DropoutCountMs);
            station.delayMs(DropoutCountMs);
        }
        if (sendText(station.bus(), AudioTestSet, HaltCommand) != 0) return StepEnd::BusFailure;
        return endOf(sendTransportCodeAfterPause(station, TransportStopCode));
    }
    // No halt or stop code is sent after a missing service request. The result is kept apart from
    // BusFailure because the automatic test's middle steps end the test on the one and go on after
    // the other.
    if (!waitForCompletion(station, measurement.command)) return StepEnd::NoServiceRequest;
    switch (end) {
    case MeasurementEnd::ServiceRequestThenStop:
        // The automatic test shows the text screen once the measurement is done; a single run only at its end.
        if (run == RunKind::Automatic) station.display().setDefaultTextMode();
        return endOf(sendTransportCodeAfterPause(station, TransportStopCode));
    case MeasurementEnd::ServiceRequestStopAtOnceThenHalt:
        // The stop goes out without the usual 2000 ms pause. Its release follows 2000 ms later and
        // the halt another 2000 ms after that, so the halt comes 4000 ms after the stop.
        if (sendTransportCode(station, TransportStopCode) != 0) return StepEnd::BusFailure;
        return endOf(haltAfterPause(station));
    case MeasurementEnd::ServiceRequestHaltThenStop:
        if (haltAfterPause(station) != 0) return StepEnd::BusFailure;
        return endOf(sendTransportCodeAfterPause(station, TransportStopCode));
    // A plain service request needs no closing code; the fixed-time end has already returned
    // above.
    case MeasurementEnd::ServiceRequest:
    case MeasurementEnd::FixedTimeHaltThenStop: break;
    }
    return StepEnd::Completed;
}

} // namespace

StepEnd measure(Station& station, TestKind kind, RunKind run) {
    const MeasurementKind& measurement = measurementKind(kind);
    const bool single = run == RunKind::Single;

    if (measurement.pauseBeforeCommandMs > 0) station.delayMs(measurement.pauseBeforeCommandMs);
    if (sendText(station.bus(), AudioTestSet, measurement.command) != 0) return StepEnd::BusFailure;
    if (StepEnd end = awaitEnd(station, measurement, run); end != StepEnd::Completed) return end;

    // Reached only when the closing codes went out, so a stop code that fails costs the read-out
    // too.
    station.delayMs(BeforeReadOutMs);
    if (sendText(station.bus(), AudioTestSet, measurement.readOutCommand) != 0) return StepEnd::BusFailure;
    const std::string reply = readReply(station, measurement.replyBytes);

    // The single frequency response frees both devices before it keeps the reply;
    // the automatic one leaves them to the next step.
    if (kind == TestKind::FrequencyResponse) {
        if (single) {
            // The reply is still only in memory here: if either call fails, the run ends without
            // its capture file.
            if (sendTransportCodeAfterPause(station, TransportStopCode) != 0) return StepEnd::BusFailure;
            if (clearToLocal(station, TransportController) != 0) return StepEnd::BusFailure;
            returnTestSetToLocal(station);
        }
        writeCapture(single ? measurement.singleCapture : measurement.capture, reply);
        return StepEnd::Completed;
    }

    // Written before the devices are released, so a BusFailure from the release below comes after
    // the reply has been handed to its file.
    writeCapture(single ? measurement.singleCapture : measurement.capture, reply);
    // The single third-harmonic run is the one run that frees the transport after its capture.
    if (single && kind == TestKind::ThirdHarmonic && clearToLocal(station, TransportController) != 0)
        return StepEnd::BusFailure;
    // A failure to return the test set to local is not reported, so Completed speaks only for the
    // steps before it.
    returnTestSetToLocal(station);
    return StepEnd::Completed;
}

} // namespace qvn
