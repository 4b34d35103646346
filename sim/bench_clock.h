#pragma once
// The simulated bench's own time when it runs apart from the station.
// Counting polls: the bench's time moves on by the station's pause after every
// SRQ poll that found no request (gpib::statusPollPauseMs, by how long the wait
// has lasted and, from the shortest length the station has seen of it, from when
// on the measurement written last may end), which is how station time passes while a
// measurement runs on any station clock (virtual, scaled or real), so
// measurements take the same station time as on the in-process bus.
// Real: milliseconds of the machine's steady clock.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace qvn::sim {

class BenchClock {
public:
    enum class Mode { CountingPolls, Real };
    // The shortest length the station has seen of the measurement a command starts
    // (the station's measurement lengths); nullopt when it has seen none.
    using ShortestMeasurement = std::function<std::optional<uint64_t>(std::string_view command)>;

    // shortestMeasurement empty: every measurement as one never seen.
    explicit BenchClock(Mode mode, ShortestMeasurement shortestMeasurement = {});

    uint64_t nowMs() const;
    // A poll found no service request; the station now pauses as its wait does.
    void pollFoundNothing();
    // A request was found: the station's wait is over.
    void waitOver() { waitedMs_ = 0; }
    // The station wrote to a device: any wait is over, and the next empty poll
    // begins the wait for what it wrote.
    void commandWritten(std::string_view command);

private:
    Mode mode_;
    ShortestMeasurement shortestMeasurement_;
    std::chrono::steady_clock::time_point start_;
    uint64_t countedMs_ = 0;
    uint64_t waitedMs_ = 0;    // the station's time in its present wait for a service request
    uint64_t mayEndFromMs_ = 0; // of the measurement written last
};

} // namespace qvn::sim
