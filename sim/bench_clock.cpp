#include "sim/bench_clock.h"

#include "platform/gpib/service_request_poll.h"

namespace qvn::sim {

uint64_t BenchClock::nowMs() const {
    if (mode_ == Mode::CountingPolls) return countedMs_;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

void BenchClock::pollFoundNothing() {
    const uint32_t pauseMs = gpib::statusPollPauseMs(waitedMs_);
    waitedMs_ += pauseMs;
    if (mode_ == Mode::CountingPolls) countedMs_ += pauseMs;
}

} // namespace qvn::sim
