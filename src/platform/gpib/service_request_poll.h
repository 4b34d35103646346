#pragma once
// How often the wait for a service request asks the bus: the pause after a status
// poll that found no request, by how long the wait has lasted and from when on the
// measurement may end. Until then one poll a second is enough (an early end, a
// rejected roll or a lost adapter is still seen within a second); from then on a
// poll every 19 ms sees the end within 20 ms of the request (the millisecond left
// for the poll's own round trip and the wake-up). The audio test set's measurements
// last 20 to 60 s: a measurement never seen before may end from 20 s on; one seen
// before, from shortly before its shortest length (measurement_lengths). The bench
// simulator counts its own time in these same steps.
#include <cstdint>
#include <optional>

namespace qvn::gpib {

constexpr uint64_t kShortestMeasurementMs = 20000;
constexpr uint32_t kEarlyPollPeriodMs = 1000;
constexpr uint32_t kPollPeriodMs = 19;
// A measurement seen before may end this long before its shortest length.
constexpr uint64_t kLengthMarginMs = 2000;

// From when on a measurement may end: its shortest length seen, if any, less the margin.
constexpr uint64_t mayEndFromMs(std::optional<uint64_t> shortestMs) {
    if (!shortestMs) return kShortestMeasurementMs;
    return *shortestMs > kLengthMarginMs ? *shortestMs - kLengthMarginMs : 0;
}

constexpr uint32_t statusPollPauseMs(uint64_t waitedMs, uint64_t mayEndFromMs = kShortestMeasurementMs) {
    if (waitedMs + kEarlyPollPeriodMs <= mayEndFromMs) return kEarlyPollPeriodMs;
    // The step that lands where the measurement may end.
    if (waitedMs < mayEndFromMs) return static_cast<uint32_t>(mayEndFromMs - waitedMs);
    return kPollPeriodMs;
}

} // namespace qvn::gpib
