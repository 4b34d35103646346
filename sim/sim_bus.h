/*
 * Declares a GpibBus whose overrides act on a bench held by the object itself, so device state
 * lasts from call to call and ends with the bus.
 */
#pragma once
// The bus of the simulated bench, in process: the devices run on the
// station's clock and a scenario can make chosen calls fail.
#include "platform/clock/waiter.h"
#include "platform/gpib/gpib_bus.h"
#include "sim/failure_plan.h"
#include "sim/simulated_bench.h"

namespace qvn::sim {

class SimBus final : public GpibBus {
public:
    SimBus(Scenario scenario, Waiter& waiter, RollSource rolls = {});

    int gpibStart(uint16_t& version) override;
    int gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                      int timingCount) override;
    int gpibClear(int board, std::string_view addresses) override;
    int gpibRemote(int board, std::string_view addresses) override;
    int gpibLocal(int board, std::string_view addresses) override;
    int gpibOutput(int board, std::string_view addresses, int options, const char* data, size_t count) override;
    int gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                  char* buffer) override;
    int gpibSerialPoll(int board, std::string_view addresses, std::span<uint8_t> status) override;
    int gpibStatus(int board, uint8_t& status) override;

    // The same bench the bus calls use: a change made through this reference shows in the next
    // call.
    SimulatedBench& bench() { return bench_; }

private:
    template <typename Action>
    int forEachAddress(int board, std::string_view addresses, Action action);

    // Must stay declared before bench_: members are initialised in this order, and the constructor
    // copies the failures out of the scenario before moving it into the bench.
    FailurePlan failures_;
    SimulatedBench bench_;
    // Not owned, so the waiter must outlive the bus.
    Waiter& waiter_;
};

} // namespace qvn::sim
