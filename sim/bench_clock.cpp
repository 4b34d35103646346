/*
 * Gives the simulated bench its time, from the steady clock or by adding up the station's pauses.
 * When counting, each empty poll adds one pause to both the bench's time and the present wait; a
 * new command sets only the wait back to 0.
 */
#include "sim/bench_clock.h"

#include "platform/gpib/service_request_poll.h"

namespace qvn::sim {

BenchClock::BenchClock(Mode mode, ShortestMeasurement shortestMeasurement)
    : mode_(mode), shortestMeasurement_(std::move(shortestMeasurement)), start_(std::chrono::steady_clock::now()) {}

uint64_t BenchClock::nowMs() const {
    if (mode_ == Mode::CountingPolls) return countedMs_;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

void BenchClock::pollFoundNothing() {
    // The pause depends on the wait so far, so it is worked out before the wait grows.
    const uint32_t pauseMs = gpib::statusPollPauseMs(waitedMs_, mayEndFromMs_);
    waitedMs_ += pauseMs;
    if (mode_ == Mode::CountingPolls) countedMs_ += pauseMs;
}

void BenchClock::commandWritten(std::string_view command) {
    waitOver();
    if (mode_ == Mode::CountingPolls)
        mayEndFromMs_ = gpib::mayEndFromMs(shortestMeasurement_ ? shortestMeasurement_(command) : std::nullopt);
}

} // namespace qvn::sim
