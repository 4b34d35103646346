#pragma once
// Shows the progress of a run, and of one long wait in it, for as long as the scope lives.
#include "core/station.h"

#include <string>

namespace qvn {

// A wait of known length, counting down.
class ActivityScope {
public:
    ActivityScope(Station& station, std::string what, uint32_t expectedMs) : station_(station) {
        station_.beginActivity(std::move(what), expectedMs);
    }
    ~ActivityScope() { station_.endActivity(); }
    ActivityScope(const ActivityScope&) = delete;
    ActivityScope& operator=(const ActivityScope&) = delete;

private:
    Station& station_;
};

// The test set measuring, for as long as it takes.
class MeasurementScope {
public:
    MeasurementScope(Station& station, std::string what) : station_(station) {
        station_.beginMeasurement(std::move(what));
    }
    ~MeasurementScope() { station_.endActivity(); }
    MeasurementScope(const MeasurementScope&) = delete;
    MeasurementScope& operator=(const MeasurementScope&) = delete;

private:
    Station& station_;
};

// A whole run: its waits count towards the estimate of the time left.
class RunScope {
public:
    RunScope(Station& station, const RunPlan& plan) : station_(station) { station_.beginRun(plan); }
    ~RunScope() { station_.endRun(); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    Station& station_;
};

} // namespace qvn
