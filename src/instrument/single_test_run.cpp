#include "instrument/single_test_run.h"

#include "instrument/activity_scope.h"
#include "instrument/bench_of_test.h"
#include "instrument/capture_reductions.h"
#include "instrument/gpib_calls.h"
#include "instrument/level_set_up.h"
#include "instrument/measurement.h"
#include "instrument/measurement_kinds.h"
#include "instrument/test_events.h"
#include "measurement/roll_test_reading.h"
#include "results/bench_file.h"
#include "results/header_file.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"
#include "storage/archive_base_name.h"
#include "core/show_picture.h"

#include <stdexcept>

namespace qvn {

namespace {
// By TestKind, as the operator is told the run that goes on.
const char* const SingleRunNames[] = {"single frequency response", "single third harmonic distortion", "",
                                      "single spectral noise", "", "single dropouts"};

// The roll as the single run's header names it, as the archive names the automatic test's.
std::string rollOfHeader(const char* header) {
    const HeaderFile roll = identificationOf(readHeaderFile(header).value_or(HeaderFile{})).text;
    return archiveBaseName(roll.oxideBatch, roll.coater, roll.rollNumber);
}

Outcome stopped(Station& station, const std::string& run, const std::string& reason) {
    recordTestStopped(station, reason, run);
    return Outcome::EndProgram;
}

} // namespace

Outcome runSingleTest(Station& station, TestKind kind) {
    if (measurementKind(kind).singleCapture == nullptr)
        throw std::invalid_argument("maximum output and flutter and wow have no single run");
    const std::string name = SingleRunNames[static_cast<int>(kind)];
    const char* header = files::singleTestFiles(kind)->header;
    recordTestStarted(station, header, name);
    // Single runs are started from the main menu, whose picture stays behind them.
    showPicture(station, MainMenuPicture);
    BenchControl bench = benchControlOf(station);
    RunScope run(bench.progress(), {1, 0, 1});
    bench.progress().beginStep(1, name);
    if (startRun(bench) != 0) return stopped(station, name, "the bus did not start");
    levelSetUp(bench, kind == TestKind::SpectralNoise ? SingleSpectralNoiseLevelOffsetDb : StandardLevelOffsetDb);
    if (measure(station, kind, RunKind::Single) != StepEnd::Completed)
        return stopped(station, name, "the " + name.substr(name.find(' ') + 1) + " measurement failed");
    station.display().setDefaultTextMode();
    // Before the reduction takes the run's incomplete mark away, as for the automatic test.
    const TestBench measuredOn = benchOfTest(station);
    writeWorkingFile(files::singleTestFiles(kind)->bench, benchFileText(measuredOn));
    reduceSingleTest(kind);
    recordTestFinished(station, rollOfHeader(header), measuredOn, nlohmann::json::object(), name);
    return Outcome::ShowMenu;
}

} // namespace qvn
