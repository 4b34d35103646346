/*
 * Adds up the finished waits and measurements of a run and turns them into an estimate of the time
 * left.
 */
#include "core/run_progress.h"

#include <algorithm>

namespace qvn {

// Assigning a fresh object drops the sums of the previous run, so its measurements do not shift
// the new estimate.
void RunProgress::begin(const RunPlan& plan) {
    *this = RunProgress{};
    plan_ = plan;
    running_ = true;
}

void RunProgress::beginStep(int number, std::string name) {
    step_ = number;
    stepName_ = std::move(name);
}

void RunProgress::measured(uint64_t ms) {
    measuredMs_ += ms;
    ++measurementsDone_;
}

// Of 60000 fixed with 25000 done, 35000 remain; three measurements averaging 20000, with 8000
// spent on the current one, leave 52000: 87000 in all.
uint64_t RunProgress::estimatedLeftMs(uint64_t measuringMs, uint64_t waitedMs) const {
    const uint64_t fixedDone = fixedDoneMs_ + waitedMs;
    // Overrun fixed waits give 0; the unsigned subtraction would wrap.
    const uint64_t fixedLeft = plan_.fixedWaitMs > fixedDone ? plan_.fixedWaitMs - fixedDone : 0;
    const uint64_t typical = measurementsDone_ > 0 ? measuredMs_ / static_cast<uint64_t>(measurementsDone_)
                                                   : FirstMeasurementGuessMs;
    const int notDone = std::max(plan_.measurements - measurementsDone_, 0);
    uint64_t measurementsLeft = static_cast<uint64_t>(notDone) * typical;
    // The one running has used some of its share; one that runs long is taken to end soon.
    if (measuringMs > 0 && notDone > 0) measurementsLeft -= std::min(measuringMs, typical);
    return fixedLeft + measurementsLeft;
}

} // namespace qvn
