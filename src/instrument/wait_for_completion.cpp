#include "instrument/wait_for_completion.h"

#include "instrument/activity_scope.h"
#include "instrument/gpib_devices.h"
#include "instrument/reject_roll.h"

#include <array>
#include <string>

namespace qvn {

namespace {

// A service request latched since the last call and the SRQ line still asserted.
constexpr uint8_t ServiceRequested = 6;
constexpr size_t PollBufferBytes = 36;
// When a status call took no station time at all (a virtual clock, a bus without
// waits of its own), the poll lets this much pass so the time limit can be reached.
constexpr uint32_t IdlePollMs = 1;
constexpr const char* MeasuringActivity = "Audio test set measuring; time limit";

// The bus status now. Without its link to the bus the test cannot go on:
// GpibLinkLost goes on to the menu that started the test.
uint8_t busStatus(Station& station) {
    uint8_t status = 0;
    station.bus().gpibStatus(GpibBoard, status);
    return status;
}

bool awaitServiceRequest(Station& station) {
    const uint64_t limitMs = static_cast<uint64_t>(station.settings().srqTimeoutSeconds) * 1000;
    const uint64_t startMs = station.nowMs();
    ActivityScope activity(station, MeasuringActivity, static_cast<uint32_t>(limitMs));
    for (;;) {
        const uint64_t before = station.nowMs();
        if (busStatus(station) == ServiceRequested) return true;
        if (station.nowMs() - startMs >= limitMs) return false;
        if (station.nowMs() == before) station.waitMs(IdlePollMs);
    }
}

void reportMissingServiceRequest(Station& station) {
    station.display().setDefaultTextMode();
    station.printText("No service request from the audio test set after " +
                      std::to_string(station.settings().srqTimeoutSeconds) + " s\n");
}

} // namespace

bool waitForCompletion(Station& station) {
    if (!awaitServiceRequest(station)) {
        reportMissingServiceRequest(station);
        return false;
    }
    std::array<uint8_t, PollBufferBytes> pollBytes{};
    station.bus().gpibSerialPoll(GpibBoard, AudioTestSet, pollBytes.data());
    if (pollBytes[0] != MeasurementAccepted) rejectRoll(station);
    return true;
}

} // namespace qvn
