#include "instrument/single_test_run.h"

#include "instrument/activity_scope.h"
#include "instrument/capture_reductions.h"
#include "instrument/gpib_calls.h"
#include "instrument/level_set_up.h"
#include "instrument/measurement.h"
#include "instrument/measurement_kinds.h"
#include "core/show_picture.h"

#include <stdexcept>

namespace qvn {

namespace {
// By TestKind, as the operator is told the run that goes on.
const char* const SingleRunNames[] = {"single frequency response", "single third harmonic distortion", "",
                                      "single spectral noise", "", "single dropouts"};
} // namespace

Outcome runSingleTest(Station& station, TestKind kind) {
    if (measurementKind(kind).singleCapture == nullptr)
        throw std::invalid_argument("maximum output and flutter and wow have no single run");
    // Single runs are started from the main menu, whose picture stays behind them.
    showPicture(station, MainMenuPicture);
    BenchControl bench = benchControlOf(station);
    RunScope run(bench.progress(), {1, 0, 1});
    bench.progress().beginStep(1, SingleRunNames[static_cast<int>(kind)]);
    if (startRun(bench) != 0) return Outcome::EndProgram;
    levelSetUp(bench, kind == TestKind::SpectralNoise ? SingleSpectralNoiseLevelOffsetDb : StandardLevelOffsetDb);
    if (measure(station, kind, RunKind::Single) != StepEnd::Completed) return Outcome::EndProgram;
    station.display().setDefaultTextMode();
    reduceSingleTest(kind);
    return Outcome::ShowMenu;
}

} // namespace qvn
