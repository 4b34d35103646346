// What one bus call costs: a service-request poll and a 1515-byte read-out,
// in process (--bus=sim) and over a loopback socket to the simulated Prologix
// adapter (--bus=prologix against qvn-benchsim). The socket's round trip is
// what a scaled station clock adds to every poll of a measurement wait.
#include "platform/clock/waiter.h"
#include "platform/gpib/prologix/open_stream.h"
#include "platform/gpib/prologix/prologix_bus.h"
#include "sim/adapter_server.h"
#include "sim/sim_bus.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

using namespace qvn;

// Waits cost no wall time: waitMs returns at once and only moves now forward, so waitMs(50) at 100
// leaves nowMs() at 150. A bus that waits through it adds just its own work to the timings.
class CountingWaiter final : public Waiter {
public:
    uint64_t nowMs() const override { return now; }
    void waitMs(uint32_t ms) override { now += ms; }
    uint64_t now = 0;
};

// Members are built in declaration order, whatever the initializer list says, and the order
// matters: stop_ exists before the thread that reads it, and the server and its thread exist
// before bus_, whose connector asks for the port. Port 0 lets the system choose a free one, so
// runs don't collide on a fixed number.
class LoopbackBench {
public:
    LoopbackBench()
        : bench_(sim::Scenario{}), adapter_(bench_, clock_), server_("127.0.0.1", 0, adapter_),
          thread_([this] { server_.serve(stop_); }),
          bus_([this](std::string& error) {
                   return prologix::connectTcp("127.0.0.1", server_.port(), std::chrono::milliseconds(2000), error);
               },
               waiter_, [](const std::string&) {}, {28, 4}) {}
    ~LoopbackBench() {
        // The flag must be set before join, which otherwise waits for a serve() that has no sign
        // to end. Joining here, before any member is destroyed, keeps the server and adapter alive
        // while the thread uses them.
        stop_ = true;
        thread_.join();
    }
    GpibBus& bus() { return bus_; }

private:
    sim::SimulatedBench bench_;
    sim::BenchClock clock_{sim::BenchClock::Mode::CountingPolls};
    sim::SimulatedAdapter adapter_;
    sim::AdapterServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    CountingWaiter waiter_;
    prologix::PrologixBus bus_;
};

void startBus(GpibBus& bus) {
    uint16_t version = 0;
    bus.gpibStart(version);
    bus.gpibInitBoard(0, 3, 0x210, 0x91, 1, 102);
}

void pollService(benchmark::State& state, GpibBus& bus) {
    startBus(bus);
    uint8_t status = 0;
    // The returned value is kept from being optimised away; start-up stays outside the loop and is
    // not timed.
    for (auto _ : state) benchmark::DoNotOptimize(bus.gpibStatus(0, status));
}

void readFrequencyResponse(benchmark::State& state, GpibBus& bus) {
    startBus(bus);
    const std::string measurement = "FRCP40HzLLW1O3SB", stop = "ST", readOut = "BLCP20KHZ";
    std::vector<char> buffer(1516);
    for (auto _ : state) {
        // Each iteration times the whole exchange, three outputs and one read, not the read alone.
        bus.gpibOutput(0, "28", 0x81, measurement.data(), measurement.size());
        bus.gpibOutput(0, "28", 0x81, stop.data(), stop.size());
        bus.gpibOutput(0, "28", 0x81, readOut.data(), readOut.size());
        size_t received = 0;
        bus.gpibEnter(0, "28", 0x81, 1515, received, buffer.data());
        if (received != 1515) state.SkipWithError("short read-out");
    }
}

void StatusPollInProcess(benchmark::State& state) {
    CountingWaiter waiter;
    sim::SimBus bus(sim::Scenario{}, waiter);
    pollService(state, bus);
}
BENCHMARK(StatusPollInProcess);

void StatusPollOverLoopback(benchmark::State& state) {
    LoopbackBench loopback;
    // The CPU column covers this thread only; the server thread's share of a round trip shows in
    // the wall time.
    pollService(state, loopback.bus());
}
BENCHMARK(StatusPollOverLoopback)->Unit(benchmark::kMicrosecond);

void FrequencyResponseReadOutInProcess(benchmark::State& state) {
    CountingWaiter waiter;
    sim::SimBus bus(sim::Scenario{}, waiter);
    readFrequencyResponse(state, bus);
}
BENCHMARK(FrequencyResponseReadOutInProcess)->Unit(benchmark::kMicrosecond);

void FrequencyResponseReadOutOverLoopback(benchmark::State& state) {
    LoopbackBench loopback;
    readFrequencyResponse(state, loopback.bus());
}
BENCHMARK(FrequencyResponseReadOutOverLoopback)->Unit(benchmark::kMicrosecond);

} // namespace
