/*
 * Builds the bus that a --bus value describes and can ask beforehand whether the instruments on it
 * answer. Both ways start from parseBusSpec and share the Prologix opener and the list of device
 * addresses. makeBus picks a backend by kind and wraps it for tracing and link watching.
 * instrumentsUnanswered instead opens a short-lived Prologix bus of its own, without those
 * wrappers, and drops it on return.
 */
#include "station/make_bus.h"

#include "instrument/gpib_calls.h"
#include "instrument/gpib_devices.h"
#include "platform/gpib/address_list.h"
#include "platform/gpib/bus_spec.h"
#include "platform/gpib/linux_gpib/libgpib.h"
#include "platform/gpib/link_watching_bus.h"
#include "platform/gpib/linux_gpib/linux_gpib_bus.h"
#include "platform/gpib/prologix/open_stream.h"
#include "platform/gpib/prologix/prologix_bus.h"
#include "platform/gpib/replay/replay_bus.h"
#include "platform/gpib/tracing_bus.h"
#include "platform/program_exit.h"
#include "sim/sim_bus.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>
#include <utility>

namespace qvn {

namespace {

// How long an Ethernet adapter is given to accept the connection.
constexpr std::chrono::milliseconds kConnectTimeout{3000};

// Returns a function that opens the link when the bus calls it, and nothing is opened here. It
// holds copies of the device, host and port because the bus lives longer than the BusSpec it was
// made from. Kinds other than serial are treated as TCP, so callers pass only the two Prologix
// kinds.
prologix::PrologixBus::Opener openerFor(const BusSpec& bus) {
    if (bus.kind == BusSpec::Kind::PrologixSerial)
        return [device = bus.device](std::string& error) { return prologix::openSerial(device, error); };
    return [host = bus.host, port = bus.port](std::string& error) {
        return prologix::connectTcp(host, port, kConnectTimeout, error);
    };
}

// The devices a board initialisation clears one by one: the audio test set, then the transport.
std::vector<int> stationDevices() {
    // value() throws if the list does not parse. The text is made of the program's own two address
    // constants, so no user input reaches it.
    return parseAddressList(std::string(AudioTestSet) + "," + std::string(TransportController)).value();
}

void reportOnStandardError(const std::string& message) { std::cerr << message << std::endl; }

// Loaded at start, so that a station without the library stops before it addresses any device.
std::unique_ptr<ni488::Libgpib> loadLinuxGpib(const BusEnvironment& environment) {
    // An empty path falls back to the default library name. A null result becomes a ProgramExit,
    // so the caller always gets a loaded library.
    auto library = ni488::Libgpib::load(environment.libgpibPath.empty() ? ni488::kLibraryName
                                                                        : environment.libgpibPath);
    if (!library) throw ProgramExit(ExitCode::GpibLibraryMissing, ni488::kLibraryMissing);
    return library;
}

// Waits in real time, apart from the station's clock, which the check must not move.
class RealTimeWaiter final : public Waiter {
public:
    // Counts from the construction of this object on the steady clock, so a change of the system
    // time cannot make it jump or run backwards.
    uint64_t nowMs() const override {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start_)
                                         .count());
    }
    void waitMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

// An empty answer means either that both devices replied or that the kind of bus is not asked here
// at all.
std::string instrumentsUnanswered(const std::string& option) {
    const BusSpec parsed = parseBusSpec(option);
    if (parsed.kind != BusSpec::Kind::PrologixTcp && parsed.kind != BusSpec::Kind::PrologixSerial) return {};
    RealTimeWaiter waiter;
    std::string reported;
    // The bus reports through this function and only its latest message is kept. The string is
    // declared before the bus so that it outlives it.
    prologix::PrologixBus bus(openerFor(parsed), waiter, [&reported](const std::string& message) { reported = message; },
                              stationDevices());
    uint16_t version = 0;
    // The board is initialised only if the start succeeded, since || stops at the first failure.
    // The adapter's own message is preferred, and the general sentence covers a failure without
    // one.
    if (bus.gpibStart(version) != 0 || initBoard(bus) != 0)
        return reported.empty() ? "the GPIB adapter does not answer" : reported;
    const std::pair<std::string_view, const char*> devices[] = {{AudioTestSet, "the audio test set"},
                                                                {TransportController, "the tape transport"}};
    for (const auto& [address, name] : devices) {
        uint8_t status = 0;
        // Only the call's result counts, and the status byte is not looked at. The first silent
        // device ends the check, so the transport is polled only once the audio test set has
        // answered.
        if (bus.gpibSerialPoll(GpibBoard, address, &status) != 0)
            return std::string(name) + " (GPIB address " + std::string(address) + ") does not answer";
    }
    return {};
}

std::unique_ptr<GpibBus> makeBus(const std::string& option, Waiter& waiter, Trace& trace,
                                 const BusEnvironment& environment) {
    BusSpec parsed = parseBusSpec(option);
    std::unique_ptr<GpibBus> bus;
    // Every kind needs a case here. One without would leave bus null, and the wrappers below would
    // be built around nothing.
    switch (parsed.kind) {
    case BusSpec::Kind::Sim:
        // Without a scenario path a default Scenario is used. The rolls are looked up in the
        // current directory, so the program must already be in the station directory.
        bus = std::make_unique<sim::SimBus>(
            parsed.scenarioPath.empty() ? sim::Scenario{} : sim::loadScenario(parsed.scenarioPath), waiter,
            sim::rollsFromStationDirectory(std::filesystem::current_path()));
        break;
    case BusSpec::Kind::PrologixTcp:
    case BusSpec::Kind::PrologixSerial:
        bus = std::make_unique<prologix::PrologixBus>(openerFor(parsed), waiter, reportOnStandardError,
                                                      stationDevices());
        break;
    case BusSpec::Kind::LinuxGpib:
        bus = std::make_unique<ni488::LinuxGpibBus>(loadLinuxGpib(environment), parsed.boardIndex,
                                                    reportOnStandardError, stationDevices());
        break;
    case BusSpec::Kind::Replay:
        bus = std::make_unique<replay::ReplayBus>(replay::readRecording(parsed.tracePath),
                                                  reportOnStandardError, environment.replayedBefore);
        break;
    }
    // A call enters the link watcher first, then the tracer, then the backend. This nesting is the
    // same for every kind of bus, the simulated one and a replay included.
    return std::make_unique<LinkWatchingBus>(std::make_unique<TracingBus>(std::move(bus), trace));
}

} // namespace qvn
