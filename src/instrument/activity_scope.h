#pragma once
// Shows the progress of a run, and of one long wait in it, for as long as the scope lives.
#include "core/progress_presenter.h"

#include <string>

namespace qvn {

// A wait of known length, counting down.
class ActivityScope {
public:
    ActivityScope(ProgressPresenter& progress, std::string what, uint32_t expectedMs) : progress_(progress) {
        progress_.beginActivity(std::move(what), expectedMs);
    }
    ~ActivityScope() { progress_.endActivity(); }
    ActivityScope(const ActivityScope&) = delete;
    ActivityScope& operator=(const ActivityScope&) = delete;

private:
    ProgressPresenter& progress_;
};

// The test set measuring, for as long as it takes.
class MeasurementScope {
public:
    MeasurementScope(ProgressPresenter& progress, std::string what) : progress_(progress) {
        progress_.beginMeasurement(std::move(what));
    }
    ~MeasurementScope() { progress_.endActivity(); }
    MeasurementScope(const MeasurementScope&) = delete;
    MeasurementScope& operator=(const MeasurementScope&) = delete;

private:
    ProgressPresenter& progress_;
};

// A whole run: its waits count towards the estimate of the time left.
class RunScope {
public:
    RunScope(ProgressPresenter& progress, const RunPlan& plan) : progress_(progress) { progress_.beginRun(plan); }
    ~RunScope() { progress_.endRun(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    ProgressPresenter& progress_;
};

} // namespace qvn
