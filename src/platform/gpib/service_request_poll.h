#pragma once
// How often the wait for a service request asks the bus: the pause after a status
// poll that found no request, by how long the wait has lasted. The audio test set's
// measurements last 20 to 60 s, so during the first 20 s one poll a second is enough
// (an early end, a rejected roll or a lost adapter is still seen within a second);
// from then on a poll every 19 ms sees the end within 20 ms of the request (the
// millisecond left for the poll's own round trip and the wake-up), for about a ninth
// of the polls of an unpaused loop. The bench simulator counts its own time in these
// same steps.
#include <cstdint>

namespace qvn::gpib {

constexpr uint64_t kShortestMeasurementMs = 20000;
constexpr uint32_t kEarlyPollPeriodMs = 1000;
constexpr uint32_t kPollPeriodMs = 19;

constexpr uint32_t statusPollPauseMs(uint64_t waitedMs) {
    if (waitedMs + kEarlyPollPeriodMs <= kShortestMeasurementMs) return kEarlyPollPeriodMs;
    // The step that lands on the shortest measurement's end.
    if (waitedMs < kShortestMeasurementMs) return static_cast<uint32_t>(kShortestMeasurementMs - waitedMs);
    return kPollPeriodMs;
}

} // namespace qvn::gpib
