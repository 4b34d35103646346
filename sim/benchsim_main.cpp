// qvn-benchsim: the simulated bench (audio test set and transport) behind a
// simulated Prologix-protocol GPIB controller on TCP or on a pseudo-terminal, for
// `qvn-station --bus=prologix:HOST:PORT` or `--bus=prologix:/dev/pts/N` without hardware.
#include "instrument/measurement_lengths.h"
#include "sim/adapter_server.h"
#include "sim/pty_server.h"
#include "sim/scenario.h"
#include "platform/program_version.h"
#include "results/working_file_names.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>
#include <iostream>

using namespace qvn::sim;

namespace {

// Exit status for a std::exception thrown once the options are parsed, such as a bad endpoint or a
// port that cannot be bound; option errors take theirs from CLI11.
constexpr int kUsageError = 2;
constexpr const char* kCountingPolls = "polls";
constexpr const char* kRealTime = "real";
constexpr const char* kGenuineAdapter = "prologix";
constexpr const char* kCloneAdapter = "ar488";

// Set in the signal handler and read by the serve loops, which end at their next look. main then
// returns normally, so the server's destructor still closes its descriptor.
std::atomic<bool> stopRequested{false};

void requestStop(int) { stopRequested = true; }

struct Endpoint {
    std::string host;
    uint16_t port = 0;
};

Endpoint parseEndpoint(const std::string& text) {
    size_t colon = text.rfind(':');
    unsigned long port = 0;
    try {
        if (colon == std::string::npos || colon == 0) throw std::invalid_argument("no host");
        size_t used = 0;
        port = std::stoul(text.substr(colon + 1), &used);
        // stoul stops quietly at the first character that is no digit: for 12x it returns 12 with
        // used 2, while three characters follow the colon. The range has to be checked before the
        // cast below, which would turn 65536 into 0.
        if (used != text.size() - colon - 1 || port > 65535) throw std::invalid_argument("bad port");
    } catch (const std::logic_error&) {
        throw std::invalid_argument("--listen wants HOST:PORT (PORT 0 picks a free one), not '" + text + "'");
    }
    return {text.substr(0, colon), static_cast<uint16_t>(port)};
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"qvn-benchsim: the simulated audio test set (address 28) and tape transport (address 4)\n"
                 "behind a Prologix-protocol GPIB controller on TCP or a pseudo-terminal, for\n"
                 "qvn-station --bus=prologix:HOST:PORT or --bus=prologix:/dev/pts/N."};
    // The values given here are the defaults that stay when an option is absent.
    std::string listen, scenarioPath, stationDir = ".", clock = kCountingPolls, adapterModel = kGenuineAdapter;
    bool pty = false;
    int resetMs = static_cast<int>(kAr488ResetAfterConnect.count());
    app.set_version_flag("--version", qvn::programVersion("qvn-benchsim"), "print the version and end");
    auto* listenOption =
        app.add_option("--listen", listen, "HOST:PORT to listen on, e.g. 127.0.0.1:1234 (PORT 0: a free port)");
    auto* ptyOption = app.add_flag("--pty", pty, "serve on a new pseudo-terminal instead, like the USB adapter");
    // This refuses both options together; having neither is caught after the parse.
    listenOption->excludes(ptyOption);
    app.add_option("--adapter", adapterModel,
                   "prologix: the genuine controller; ar488: a clone on a small board (resets after each "
                   "connection, 63 input bytes while busy, no device clear on IFC)")
        ->check(CLI::IsMember({kGenuineAdapter, kCloneAdapter}));
    app.add_option("--reset-ms", resetMs,
                   "ar488: how long the board resets after each connection, deaf, the last bytes cut (default 1000)")
        ->check(CLI::Range(0, 10000));
    app.add_option("--scenario", scenarioPath, "scenario file (JSON): replies, status, measurementMs, seed");
    app.add_option("--station-dir", stationDir, "the station directory whose newest header names the roll");
    app.add_option("--clock", clock, "polls: measurement time passes with the station's SRQ polls (any "
                                     "station clock); real: wall-clock time")
        ->check(CLI::IsMember({kCountingPolls, kRealTime}));
    try {
        app.parse(argc, argv);
        // Thrown inside the try, so that CLI11 reports it like its own errors.
        if (listen.empty() && !pty) throw CLI::RequiredError("--listen or --pty");
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive as ParseError; exit prints their text and returns 0 for
        // them.
        return app.exit(e);
    }

    try {
        Scenario scenario = scenarioPath.empty() ? Scenario{} : loadScenario(scenarioPath);
        if (!scenario.failures.empty())
            std::cerr << "qvn-benchsim: the scenario's \"failures\" act on the station's own bus calls and only "
                         "work with --bus=sim; ignoring them\n";
        // The scenario is moved away here, so its failures had to be looked at before.
        SimulatedBench bench(std::move(scenario), rollsFromStationDirectory(stationDir));
        // The path is built once and kept in the lambda, which looks the length up anew for each
        // command. The real clock never calls it.
        BenchClock benchClock(clock == kRealTime ? BenchClock::Mode::Real : BenchClock::Mode::CountingPolls,
                              [lengths = (std::filesystem::path(stationDir) / qvn::files::MeasurementLengths).string()](
                                  std::string_view command) { return qvn::shortestMeasurementMs(lengths, command); });
        SimulatedAdapter adapter(bench, benchClock,
                                 adapterModel == kCloneAdapter ? SimulatedAdapter::Model::Ar488
                                                               : SimulatedAdapter::Model::Prologix);
        // The reset time is passed for either model, but serialSideOf ignores it for the genuine
        // controller.
        const SerialSide side = serialSideOf(adapter.model(), std::chrono::milliseconds(resetMs));
        // Installed before the server exists: a signal during the setup stays in the flag, and
        // serve then returns without a pass through its loop.
        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        if (pty) {
            PtyServer server(adapter, side);
            // endl flushes, so a script reading this through a pipe learns the device name before
            // serve blocks.
            std::cout << "qvn-benchsim: serial port on " << server.device() << std::endl;
            server.serve(stopRequested);
        } else {
            Endpoint endpoint = parseEndpoint(listen);
            AdapterServer server(endpoint.host, endpoint.port, adapter, side);
            std::cout << "qvn-benchsim: listening on " << endpoint.host << ":" << server.port() << std::endl;
            server.serve(stopRequested);
        }
        // Reached only after a stop was requested, since serve has no other normal return.
        if (adapter.eepromWrites() > 0)
            std::cerr << "qvn-benchsim: the host wrote the clone's EEPROM " << adapter.eepromWrites()
                      << " times (++savecfg)\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "qvn-benchsim: " << e.what() << "\n";
        return kUsageError;
    }
}
