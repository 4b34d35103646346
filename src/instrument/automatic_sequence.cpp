#include "instrument/automatic_sequence.h"

#include "archive/archive_store_screen.h"
#include "core/show_picture.h"
#include "core/station_directory.h"
#include "instrument/activity_scope.h"
#include "instrument/bench_of_test.h"
#include "instrument/capture_reductions.h"
#include "instrument/gpib_calls.h"
#include "instrument/level_set_up.h"
#include "instrument/measurement.h"
#include "instrument/measurement_step.h"
#include "instrument/test_events.h"
#include "instrument/transport_codes.h"
#include "results/bench_file.h"
#include "results/last_test_file.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"
#include "storage/archive_base_name.h"
#include "storage/archive_store.h"
#include "verdict/verdict_text.h"
#include "verdict/working_verdict.h"

#include <ctime>

namespace qvn {

namespace {

constexpr uint32_t TapeRestMs = 300000;
// The sequence's steps as the operator is told them.
constexpr int TestSteps = 6;
constexpr int TestMeasurements = 5; // the steps that wait for the test set's service request
const char* const StepNames[TestSteps] = {"frequency response", "third harmonic distortion", "maximum output",
                                          "spectral noise",     "flutter and wow",           "dropouts"};
constexpr const char* TapeRestActivity = "Tape resting before the dropout count";

// The steps between the frequency response and the tape's rest. Spectral noise runs
// between maximum output and flutter and wow, where its reduction, chart and archive
// copies stand, so they hold this roll's measurement and not an older file's.
constexpr TestKind StepsBeforeRest[] = {TestKind::ThirdHarmonic, TestKind::MaximumOutput, TestKind::SpectralNoise,
                                        TestKind::FlutterWow};

// The frequency response, measured by the sequence itself right after the bus start.
StepEnd measureFrequencyResponse(Station& station, BenchControl& bench) {
    if (startRun(bench) != 0) return StepEnd::BusFailure;
    // A level set-up that stops early leaves the test set's level as it was; the test goes on.
    levelSetUp(bench, StandardLevelOffsetDb);
    return measure(station, TestKind::FrequencyResponse, RunKind::Automatic);
}

void restTape(BenchControl& bench) {
    ActivityScope activity(bench.progress(), TapeRestActivity, TapeRestMs);
    bench.delayMs(TapeRestMs);
}

void beginStep(BenchControl& bench, int number) { bench.progress().beginStep(number, StepNames[number - 1]); }

// The roll as its archive copies are named.
std::string rollName(const Station& station) {
    const RollIdentification& roll = station.roll();
    return archiveBaseName(RollIdentification::text(roll.oxideBatch), RollIdentification::text(roll.coater),
                           RollIdentification::text(roll.rollNumber));
}

// "Test finished: NAME stored in the archive", or "... not stored: REASON" (kept in the spool or lost).
std::string finishedNotice(const Station& station, const StoreOutcome& stored) {
    const std::string name = rollName(station);
    if (stored.result == StoreOutcome::Result::Stored) return "Test finished: " + name + " stored in the archive";
    return "Test finished: " + name + " not stored: " + stored.reason;
}

// The colour each verdict is shown in, as on the charts' badge: a word in a colour, never colour alone.
Rgb verdictColour(Verdict verdict) {
    switch (verdict) {
    case Verdict::Pass: return {84, 252, 84};
    case Verdict::Fail: return {252, 84, 84};
    case Verdict::NoData: return {252, 252, 84};
    case Verdict::NotJudged: break;
    }
    return {84, 252, 252};
}

FinishedBand finishedBand(const Station& station, const StoreOutcome& stored, const TestVerdict& verdict) {
    return {.notice = finishedNotice(station, stored),
            .verdictWord = std::string(verdictWord(verdict.verdict)),
            .verdictLine = finishedVerdictText(verdict),
            .verdictColour = verdictColour(verdict.verdict)};
}

// The menu names the test until the next one starts.
void keepForTheMenu(Station& station, const TestVerdict& verdict) {
    char time[8];
    const std::time_t now = station.wallTime();
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(time, sizeof time, "%H:%M", &local);
    keepLastTest({rollName(station), std::string(verdictWord(verdict.verdict)), time});
}

// The measurements are done: their files are reduced, judged and archived, and the station starts afresh.
// StoreOutcome::Result in the event log.
constexpr const char* ArchiveResultWords[] = {"stored", "spooled", "not stored"};

[[noreturn]] void finishTest(Station& station) {
    // Written before the reductions take the test's incomplete mark away, so the
    // charts never show this roll's curves under another test's bench.
    const TestBench bench = benchOfTest(station);
    writeWorkingFile(files::TestBenchFile, benchFileText(bench));
    reduceAutomaticTest();
    station.display().setDefaultTextMode();
    // Judged once: the verdict stored with the test is the one the operator is shown.
    const TestVerdict verdict = judgeWorkingTest(StationDirectory);
    const StoreOutcome stored = storeTest(station, verdict, bench);
    recordTestFinished(station, rollName(station), bench,
                       {{"record", stored.recordNumber ? nlohmann::json(*stored.recordNumber) : nullptr},
                        {"verdict", verdictSummary(verdict)},
                        {"archive", ArchiveResultWords[static_cast<int>(stored.result)]},
                        {"reason", stored.reason}});
    keepForTheMenu(station, verdict);
    // What became of the test stays on the screen while the end tune plays.
    showPicture(station, WaitPicture);
    station.progress().showRunFinished(finishedBand(station, stored, verdict));
    station.playEndTune();
    station.warmRestart();
}

// A sequence that ends before its store, in the event log.
Outcome stopped(Station& station, const char* reason) {
    recordTestStopped(station, reason);
    return Outcome::EndProgram;
}

Outcome measureAndFinish(Station& station) {
    BenchControl bench = benchControlOf(station);
    RunScope run(bench.progress(), {TestSteps, AutomaticTestFixedWaitMs, TestMeasurements});
    showPicture(station, WaitPicture);
    beginStep(bench, 1);
    if (measureFrequencyResponse(station, bench) != StepEnd::Completed)
        return stopped(station, "the frequency response measurement failed");
    station.display().setDefaultTextMode();
    showPicture(station, WaitPicture);

    int step = 1;
    for (TestKind kind : StepsBeforeRest) {
        beginStep(bench, ++step);
        // A step that failed on the bus leaves the rest of the test to run; a test set
        // that never answers would only keep the operator waiting step after step.
        if (runMeasurementStep(station, kind) == StepEnd::NoServiceRequest)
            return stopped(station, "the audio test set did not answer");
        showPicture(station, WaitPicture);
    }

    beginStep(bench, ++step);
    if (sendTransportCodeAfterPause(bench, TransportWindCode) != 0)
        return stopped(station, "the transport did not take its wind code");
    restTape(bench);
    if (sendTransportCode(bench, TransportStopCode) != 0)
        return stopped(station, "the transport did not take its stop code");
    runMeasurementStep(station, TestKind::Dropout);
    finishTest(station);
}

} // namespace

Outcome runTestSequence(Station& station) {
    forgetLastTest();
    recordTestStarted(station, files::RollHeader);
    return measureAndFinish(station);
}

} // namespace qvn
