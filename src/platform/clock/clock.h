#pragma once
// The station's millisecond clock. Real time sleeps, virtual time only moves
// when somebody waits on it, scaled time runs N times faster than real time.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace qvn {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of station time since the program (first) started.
    virtual uint64_t nowMs() const = 0;
    // How much real time must still pass before station time reaches target; zero when it has.
    virtual std::chrono::nanoseconds realTimeUntil(uint64_t targetMs) const = 0;
    // Called once a wait for target is over; a virtual clock jumps there.
    virtual void reached(uint64_t targetMs) = 0;
};

// "real", "virtual" or "scaled:N" (N from 0.001 to 10000). startMs carries the time on across a warm restart.
// Throws std::invalid_argument for anything else.
std::unique_ptr<Clock> makeClock(const std::string& choice, uint64_t startMs = 0);

} // namespace qvn
