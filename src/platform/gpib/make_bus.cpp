/*
 * Turns the bus option into a working bus: the text is parsed, the backend for its kind is built,
 * and the caller receives it wrapped in the tracing layer.
 */
#include "platform/gpib/make_bus.h"

#include "platform/gpib/bus_spec.h"
#include "platform/gpib/tracing_bus.h"
#include "sim/sim_bus.h"

#include <stdexcept>

namespace qvn {

std::unique_ptr<GpibBus> makeBus(const std::string& spec, Waiter& waiter, Trace& trace) {
    BusSpec parsed = parseBusSpec(spec);
    std::unique_ptr<GpibBus> bus;
    switch (parsed.kind) {
    case BusSpec::Kind::Sim:
        // An empty scenario path means a default Scenario, with no file loaded.
        bus = std::make_unique<sim::SimBus>(
            parsed.scenarioPath.empty() ? sim::Scenario{} : sim::loadScenario(parsed.scenarioPath), waiter);
        break;
    case BusSpec::Kind::PrologixTcp:
    case BusSpec::Kind::PrologixSerial:
        throw std::runtime_error("bus '" + spec + "': the prologix backend is not built into this program yet");
    }
    return std::make_unique<TracingBus>(std::move(bus), trace);
}

} // namespace qvn
