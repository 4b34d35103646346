#include "station/make_bus.h"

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

#include <filesystem>
#include <iostream>

namespace qvn {

namespace {

// How long an Ethernet adapter is given to accept the connection.
constexpr std::chrono::milliseconds kConnectTimeout{3000};

prologix::PrologixBus::Opener openerFor(const BusSpec& bus) {
    if (bus.kind == BusSpec::Kind::PrologixSerial)
        return [device = bus.device](std::string& error) { return prologix::openSerial(device, error); };
    return [host = bus.host, port = bus.port](std::string& error) {
        return prologix::connectTcp(host, port, kConnectTimeout, error);
    };
}

// The devices a board initialisation clears one by one: the audio test set, then the transport.
std::vector<int> stationDevices() {
    return parseAddressList(std::string(AudioTestSet) + "," + std::string(TransportController)).value();
}

void reportOnStandardError(const std::string& message) { std::cerr << message << std::endl; }

// Loaded at start, so that a station without the library stops before it addresses any device.
std::unique_ptr<ni488::Libgpib> loadLinuxGpib(const BusEnvironment& environment) {
    auto library = ni488::Libgpib::load(environment.libgpibPath.empty() ? ni488::kLibraryName
                                                                        : environment.libgpibPath);
    if (!library) throw ProgramExit(ExitCode::GpibLibraryMissing, ni488::kLibraryMissing);
    return library;
}

} // namespace

std::unique_ptr<GpibBus> makeBus(const std::string& option, Waiter& waiter, Trace& trace,
                                 const BusEnvironment& environment) {
    BusSpec parsed = parseBusSpec(option);
    std::unique_ptr<GpibBus> bus;
    switch (parsed.kind) {
    case BusSpec::Kind::Sim:
        bus = std::make_unique<sim::SimBus>(
            parsed.scenarioPath.empty() ? sim::Scenario{} : sim::loadScenario(parsed.scenarioPath), waiter,
            sim::rollsFromStationDirectory(std::filesystem::current_path()));
        break;
    case BusSpec::Kind::PrologixTcp:
    case BusSpec::Kind::PrologixSerial:
        bus = std::make_unique<prologix::PrologixBus>(openerFor(parsed), waiter, reportOnStandardError,
                                                      stationDevices(), prologix::PrologixBus::Timing{},
                                                      ReplyEndByte);
        break;
    case BusSpec::Kind::LinuxGpib:
        bus = std::make_unique<ni488::LinuxGpibBus>(loadLinuxGpib(environment), parsed.boardIndex,
                                                    reportOnStandardError, stationDevices(), ReplyEndByte);
        break;
    case BusSpec::Kind::Replay: {
        auto replay = std::make_unique<replay::ReplayBus>(
            replay::readRecording(parsed.tracePath), reportOnStandardError, environment.replayedBefore,
            environment.replayIgnoresIdentification ? replay::ReplayBus::IdentityCheck::LetDifferencePass
                                                    : replay::ReplayBus::IdentityCheck::StopOnDifference);
        trace.watch([checked = replay.get()](const std::string& op, const nlohmann::json& fields) {
            return op == replay::kTestBegins ? checked->testBegins(fields) : std::string();
        });
        bus = std::move(replay);
        break;
    }
    }
    return std::make_unique<LinkWatchingBus>(std::make_unique<TracingBus>(std::move(bus), trace));
}

} // namespace qvn
