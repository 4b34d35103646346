#pragma once
// What the instrument steps need of the station to drive the bench: the bus to
// the two devices, the pauses between their calls on the station's time
// (traced, and shown as pauses while a run goes on), the progress they report,
// and the limits of the wait for a service request. A step that shows no
// screen takes this instead of the whole station.
#include "core/progress_presenter.h"
#include "core/station_time.h"
#include "platform/gpib/gpib_bus.h"

#include <cstdint>
#include <string>

namespace qvn {

class Station;

struct ServiceRequestWait {
    int timeLimitSeconds;               // longest wait for a service request
    std::string measurementLengthsFile; // what the polls learn of the measurements (empty: nothing kept)
};

class BenchControl {
public:
    BenchControl(GpibBus& bus, StationTime& time, ProgressPresenter& progress, ServiceRequestWait wait)
        : bus_(bus), time_(time), progress_(progress), wait_(std::move(wait)) {}

    GpibBus& bus() { return bus_; }
    StationTime& time() { return time_; }
    // The system's busy delay, traced.
    void delayMs(uint32_t ms) { time_.delayMs(ms); }
    ProgressPresenter& progress() { return progress_; }
    const ServiceRequestWait& serviceRequestWait() const { return wait_; }

private:
    GpibBus& bus_;
    StationTime& time_;
    ProgressPresenter& progress_;
    ServiceRequestWait wait_;
};

// The station's bench: its bus, time and progress, the wait's limits from its settings.
BenchControl benchControlOf(Station& station);

} // namespace qvn
