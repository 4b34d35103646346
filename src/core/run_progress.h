#pragma once
// How far a run the operator waits through has come (the automatic test, a
// single run, the conditioning run) and how long it will still take: the
// run's fixed waits are known beforehand, the test set's measurements are
// estimated from the ones already seen in this run.
#include <cstdint>
#include <string>

namespace qvn {

struct RunPlan {
    int steps = 1;
    uint64_t fixedWaitMs = 0; // every fixed wait of the run together
    int measurements = 0;     // waits for the test set to finish, of lengths unknown beforehand
};

class RunProgress {
public:
    // A measurement's length before any was seen in this run.
    static constexpr uint64_t FirstMeasurementGuessMs = 30000;

    void begin(const RunPlan& plan);
    void end() { running_ = false; }
    bool running() const { return running_; }

    void beginStep(int number, std::string name);
    int step() const { return step_; }
    int steps() const { return plan_.steps; }
    // Whether the run's length is known well enough to estimate (its fixed waits are known).
    bool estimates() const { return plan_.fixedWaitMs > 0; }
    const std::string& stepName() const { return stepName_; }

    // A fixed wait of ms is over.
    void waited(uint64_t ms) { fixedDoneMs_ += ms; }
    // A measurement took ms.
    void measured(uint64_t ms);

    // The estimated time left in the whole run while a measurement has run for measuringMs
    // (or none runs: 0), and a fixed wait has waitedMs of its time behind it.
    uint64_t estimatedLeftMs(uint64_t measuringMs, uint64_t waitedMs) const;

private:
    RunPlan plan_;
    bool running_ = false;
    int step_ = 0;
    std::string stepName_;
    uint64_t fixedDoneMs_ = 0;
    uint64_t measuredMs_ = 0;
    int measurementsDone_ = 0;
};

} // namespace qvn
