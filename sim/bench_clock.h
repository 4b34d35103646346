#pragma once
// The simulated bench's own time when it runs apart from the station.
// Counting polls: the bench's time moves on by the station's pause after every
// SRQ poll that found no request, which is how station time passes while a
// measurement runs on any station clock (virtual, scaled or real), so
// measurements take the same station time as on the in-process bus.
// Real: milliseconds of the machine's steady clock.
#include <chrono>
#include <cstdint>

namespace qvn::sim {

class BenchClock {
public:
    enum class Mode { CountingPolls, Real };

    explicit BenchClock(Mode mode) : mode_(mode), start_(std::chrono::steady_clock::now()) {}

    uint64_t nowMs() const;
    // A poll found no service request; the station now pauses for pauseMs of its time.
    void pollFoundNothing(uint32_t pauseMs);

private:
    Mode mode_;
    std::chrono::steady_clock::time_point start_;
    uint64_t countedMs_ = 0;
};

} // namespace qvn::sim
