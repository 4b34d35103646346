#include "instrument/single_test_run.h"

#include "instrument/capture_reductions.h"
#include "instrument/gpib_calls.h"
#include "instrument/level_set_up.h"
#include "instrument/measurement.h"
#include "instrument/measurement_kinds.h"
#include "core/show_picture.h"

#include <stdexcept>

namespace qvn {

Outcome runSingleTest(Station& station, TestKind kind) {
    if (measurementKind(kind).singleCapture == nullptr)
        throw std::invalid_argument("maximum output and flutter and wow have no single run");
    // Single runs are started from the main menu, whose picture stays behind them.
    showPicture(station, MainMenuPicture);
    if (startRun(station) != 0) return Outcome::EndProgram;
    levelSetUp(station, kind == TestKind::SpectralNoise ? SingleSpectralNoiseLevelOffsetDb : StandardLevelOffsetDb);
    if (measure(station, kind, RunKind::Single) != StepEnd::Completed) return Outcome::EndProgram;
    station.display().setDefaultTextMode();
    reduceSingleTest(kind);
    return Outcome::ShowMenu;
}

} // namespace qvn
