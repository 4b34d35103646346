#include "instrument/automatic_sequence.h"

#include "archive/archive_store.h"
#include "instrument/activity_scope.h"
#include "instrument/capture_reductions.h"
#include "instrument/gpib_calls.h"
#include "instrument/level_set_up.h"
#include "instrument/measurement.h"
#include "instrument/measurement_step.h"
#include "instrument/transport_codes.h"
#include "core/show_picture.h"

namespace qvn {

namespace {

constexpr uint32_t TapeRestMs = 300000;
constexpr const char* TapeRestActivity = "Tape resting before the dropout count";

// The steps between the frequency response and the tape's rest. Spectral noise runs
// between maximum output and flutter and wow, where its reduction, chart and archive
// copies stand, so they hold this roll's measurement and not an older file's.
constexpr TestKind StepsBeforeRest[] = {TestKind::ThirdHarmonic, TestKind::MaximumOutput, TestKind::SpectralNoise,
                                        TestKind::FlutterWow};

// The frequency response, measured by the sequence itself right after the bus start.
StepEnd measureFrequencyResponse(Station& station) {
    if (startRun(station) != 0) return StepEnd::BusFailure;
    // A level set-up that stops early leaves the test set's level as it was; the test goes on.
    levelSetUp(station, StandardLevelOffsetDb);
    return measure(station, TestKind::FrequencyResponse, RunKind::Automatic);
}

void restTape(Station& station) {
    ActivityScope activity(station, TapeRestActivity, TapeRestMs);
    station.delayMs(TapeRestMs);
}

// The measurements are done: their files are reduced and archived, and the station starts afresh.
[[noreturn]] void finishTest(Station& station) {
    reduceAutomaticTest();
    station.display().setDefaultTextMode();
    storeTest(station);
    station.playEndTune();
    station.warmRestart();
}

} // namespace

Outcome runTestSequence(Station& station) {
    showPicture(station, WaitPicture);
    if (measureFrequencyResponse(station) != StepEnd::Completed) return Outcome::EndProgram;
    station.display().setDefaultTextMode();
    showPicture(station, WaitPicture);

    for (TestKind kind : StepsBeforeRest) {
        // A step that failed on the bus leaves the rest of the test to run; a test set
        // that never answers would only keep the operator waiting step after step.
        if (runMeasurementStep(station, kind) == StepEnd::NoServiceRequest) return Outcome::EndProgram;
        showPicture(station, WaitPicture);
    }

    if (sendTransportCodeAfterPause(station, TransportWindCode) != 0) return Outcome::EndProgram;
    restTape(station);
    if (sendTransportCode(station, TransportStopCode) != 0) return Outcome::EndProgram;
    runMeasurementStep(station, TestKind::Dropout);
    finishTest(station);
}

} // namespace qvn
