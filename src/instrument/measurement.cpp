/*
 * Carries one measurement from its command to its capture file, driven by the table entry of its
 * kind. After the command, awaitEnd waits for the end and sends the closing codes that kind needs;
 * only when it reports Completed is the result requested, read and stored. Bus failures and a
 * missing service request come back as a StepEnd, while a capture file that cannot be created
 * leaves as an exception.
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

StepEnd endOf(int rc) { return rc == 0 ? StepEnd::Completed : StepEnd::BusFailure; }

int haltAfterPause(BenchControl& bench) {
    bench.delayMs(BeforeHaltMs);
    return sendText(bench.bus(), AudioTestSet, HaltCommand);
}

// Completed means that the wait and the closing codes of this kind all went through. The kinds
// differ in whether halt or stop goes first and in the pause before it, so their cases cannot be
// merged.
StepEnd awaitEnd(Station& station, BenchControl& bench, const MeasurementKind& measurement, RunKind run) {
    const MeasurementEnd end = measurement.end;
    // Handled before the wait below because this kind ends by time alone: no service request is
    // awaited, and the halt is what stops the count.
    if (end == MeasurementEnd::FixedTimeHaltThenStop) {
        {
            // The inner block destroys the activity scope as soon as the count is over, before the
            // halt and stop codes go out.
            ActivityScope activity(bench.progress(), DropoutCountActivity, DropoutCountMs);
            bench.delayMs(DropoutCountMs);
        }
        if (sendText(bench.bus(), AudioTestSet, HaltCommand) != 0) return StepEnd::BusFailure;
        return endOf(sendTransportCodeAfterPause(bench, TransportStopCode));
    }
    if (!waitForCompletion(station, measurement.command)) return StepEnd::NoServiceRequest;
    switch (end) {
    case MeasurementEnd::ServiceRequestThenStop:
        // The automatic test shows the text screen once the measurement is done; a single run only at its end.
        if (run == RunKind::Automatic) station.display().setDefaultTextMode();
        return endOf(sendTransportCodeAfterPause(bench, TransportStopCode));
    case MeasurementEnd::ServiceRequestStopAtOnceThenHalt:
        if (sendTransportCode(bench, TransportStopCode) != 0) return StepEnd::BusFailure;
        return endOf(haltAfterPause(bench));
    case MeasurementEnd::ServiceRequestHaltThenStop:
        if (haltAfterPause(bench) != 0) return StepEnd::BusFailure;
        return endOf(sendTransportCodeAfterPause(bench, TransportStopCode));
    // The fixed-time kind has already returned above; naming it here lets the switch cover each
    // enumerator without a default, so a compiler can warn when a new one is added.
    case MeasurementEnd::ServiceRequest:
    case MeasurementEnd::FixedTimeHaltThenStop: break;
    }
    return StepEnd::Completed;
}

} // namespace

StepEnd measure(Station& station, TestKind kind, RunKind run) {
    const MeasurementKind& measurement = measurementKind(kind);
    const bool single = run == RunKind::Single;
    BenchControl bench = benchControlOf(station);

    if (measurement.pauseBeforeCommandMs > 0) bench.delayMs(measurement.pauseBeforeCommandMs);
    if (sendText(bench.bus(), AudioTestSet, measurement.command) != 0) return StepEnd::BusFailure;
    // Passed on unchanged, so the caller can still tell a bus failure from a service request that
    // never came.
    if (StepEnd end = awaitEnd(station, bench, measurement, run); end != StepEnd::Completed) return end;

    bench.delayMs(BeforeReadOutMs);
    if (sendText(bench.bus(), AudioTestSet, measurement.readOutCommand) != 0) return StepEnd::BusFailure;
    const std::string reply = readReply(bench, measurement.replyBytes);

    // The single frequency response frees both devices before it keeps the reply;
    // the automatic one leaves them to the next step.
    if (kind == TestKind::FrequencyResponse) {
        if (single) {
            // The reply is only in memory at this point: a failed stop or clear ends the run
            // without a capture file.
            if (sendTransportCodeAfterPause(bench, TransportStopCode) != 0) return StepEnd::BusFailure;
            if (clearToLocal(bench, TransportController) != 0) return StepEnd::BusFailure;
            returnTestSetToLocal(bench);
        }
        writeCapture(single ? measurement.singleCapture : measurement.capture, reply);
        return StepEnd::Completed;
    }

    // singleCapture is null for kinds without a single run, and a std::string must not be built
    // from null. runSingleTest turns those kinds away before it calls measure.
    writeCapture(single ? measurement.singleCapture : measurement.capture, reply);
    // The single third-harmonic run is the one run that frees the transport after its capture.
    if (single && kind == TestKind::ThirdHarmonic && clearToLocal(bench, TransportController) != 0)
        return StepEnd::BusFailure;
    // This gives no result, so a failed return to local still counts as Completed; the capture is
    // already written by then.
    returnTestSetToLocal(bench);
    return StepEnd::Completed;
}

} // namespace qvn
