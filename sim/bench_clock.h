#pragma once
// The simulated bench's own time when it runs apart from the station.
// Counting polls: the bench's time moves on by the station's pause after every
// SRQ poll that found no request (gpib::statusPollPauseMs, by how long the wait
// has lasted), which is how station time passes while a measurement runs on any
// station clock (virtual, scaled or real), so measurements take the same station
// time as on the in-process bus.
// Real: milliseconds of the machine's steady clock.
#include <chrono>
#include <cstdint>

namespace qvn::sim {

class BenchClock {
public:
    enum class Mode { CountingPolls, Real };

    explicit BenchClock(Mode mode) : mode_(mode), start_(std::chrono::steady_clock::now()) {}

    uint64_t nowMs() const;
    // A poll found no service request; the station now pauses as its wait does.
    void pollFoundNothing();
    // A request was found or a command was written: the station's wait, if any, is over,
    // and the next empty poll begins a new one.
    void waitOver() { waitedMs_ = 0; }

private:
    Mode mode_;
    std::chrono::steady_clock::time_point start_;
    uint64_t countedMs_ = 0;
    uint64_t waitedMs_ = 0; // the station's time in its present wait for a service request
};

} // namespace qvn::sim
