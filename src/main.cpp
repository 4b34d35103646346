// qvn-station: options, wiring of the platform and the system, exit code.
#include "platform/clock/clock.h"
#include "station/make_bus.h"
#include "platform/isam/archive_url.h"
#include "platform/isam/make_isam_backend.h"
#include "platform/frontend/make_frontend.h"
#include "platform/keyboard/key_script.h"
#include "platform/print/print_destination.h"
#include "platform/program_exit.h"
#include "platform/restart/warm_restart.h"
#include "platform/speaker/make_speaker.h"
#include "shell/start_up.h"
#include "install/station_init.h"
#include "core/station.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace qvn;

namespace {

constexpr int UsageError = 2;

std::time_t parseStartTime(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
    if (in.fail()) throw std::invalid_argument("--start-time wants YYYY-MM-DDTHH:MM:SS, not '" + text + "'");
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string readKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read key file " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void addStationOptions(CLI::App& app, StationOptions& o, std::string& keysFile, std::string& resumeKeys) {
    app.add_option("--display", o.display, "sdl, terminal or headless (default: sdl with a display, else terminal)")
        ->check(CLI::IsMember({"sdl", "terminal", "headless"}));
    app.add_option("--keys", o.keys, "key script: characters, <Enter> <Esc> <Backspace> <Tab> <Up> <Down> "
                                     "<Left> <Right> <F1>..<F10>, <0x4700> for any key word");
    app.add_option("--keys-file", keysFile, "read the key script from a file");
    app.add_option("--clock", o.clock, "real, virtual or scaled:N (N times faster than real time)");
    app.add_option("--start-time", o.startTime, "local wall-clock time at start, YYYY-MM-DDTHH:MM:SS");
    app.add_option("--bus", o.bus, "sim, sim:SCENARIO.json, prologix:HOST[:PORT] or prologix:/dev/ttyUSB0");
    app.add_option("--trace", o.tracePath, "write every bus operation, delay, tone and restart to FILE (JSON lines)");
    app.add_option("--dump", o.dumpDir, "write the screen on show to DIR at every key read");
    app.add_option("--scale", o.scale, "SDL window scale (0: fit the screen)");
    app.add_flag("--fullscreen", o.fullscreen, "SDL window fills the screen (kiosk station)");
    app.add_flag("--mute", o.mute, "no speaker sound");
    app.add_option("--archive", o.archive, "archive: empty for the local \"oxfile\", or postgresql://... "
                                           "(also QVN_ARCHIVE)");
    app.add_option("--station-name", o.stationName, "name on the tests this station stores (default: QVN_STATION, "
                                                     "else the host name)");
    app.add_option("--printer", o.printer, "where prints go, instead of gxPrint.GXL's destination: a CUPS queue, "
                                           "cups (the default destination) or folder:PATH")
        ->check([](const std::string& text) { return parsePrinterOption(text) ? "" : "not a print destination: " + text; });
    app.add_option("--srq-timeout", o.srqTimeoutSeconds, "longest wait for the test set's service request, s");
    // Carried across a warm restart; not for people.
    app.add_flag("--restarted", o.restarted)->group("");
    app.add_option("--resume-keys", resumeKeys)->group("");
    app.add_option("--resume-clock-ms", o.resumeClockMs)->group("");
    app.add_option("--resume-dump", o.resumeDumpNumber)->group("");
    app.add_option("--resume-wall-time", o.resumeWallTime)->group("");
}

std::unique_ptr<Station> buildStation(const StationOptions& options, const std::string& keyScript) {
    Station::Services services;
    services.clock = makeClock(options.clock, options.resumeClockMs);
    Clock* clock = services.clock.get();
    services.frontend = makeFrontend(options);
    services.speaker = makeSpeaker(options);
    if (!options.tracePath.empty())
        services.trace = std::make_unique<Trace>(options.tracePath,
                                                 options.restarted ? Trace::Mode::Append : Trace::Mode::Truncate,
                                                 [clock] { return clock->nowMs(); });
    if (options.restarted) services.wallTimeAtStart = static_cast<std::time_t>(options.resumeWallTime);
    else if (options.startTime) services.wallTimeAtStart = parseStartTime(*options.startTime);
    else services.wallTimeAtStart = std::time(nullptr);
    services.makeBus = [bus = options.bus](Waiter& waiter, Trace& trace) { return makeBus(bus, waiter, trace); };
    services.archive = makeIsamBackend(options.archive, ".", stationName(options.stationName));

    StationSettings settings{.dumpDir = options.dumpDir,
                             .dumpsBefore = options.resumeDumpNumber,
                             .srqTimeoutSeconds = options.srqTimeoutSeconds,
                             .archive = options.archive,
                             .printer = options.printer};
    auto station = std::make_unique<Station>(std::move(settings), std::move(services));
    for (uint16_t key : parseKeyScript(keyScript)) station->keys().push(key);
    if (!options.dumpDir.empty()) std::filesystem::create_directories(options.dumpDir);
    return station;
}

RestartState restartState(Station& station) {
    RestartState state;
    state.unreadKeys = formatKeyScript(station.keys().remaining());
    state.clockMs = station.nowMs();
    state.dumpNumber = station.dumpCount();
    state.wallTimeAtStart = static_cast<long long>(station.wallTime()) -
                            static_cast<long long>(station.nowMs() / 1000);
    return state;
}

int runStation(const StationOptions& options, const std::string& keyScript) {
    std::vector<std::string> restartArgs;
    try {
        auto station = buildStation(options, keyScript);
        try {
            startUp(*station);
            return 0;
        } catch (const WarmRestartRequested&) {
            restartArgs = restartArguments(options.argv, restartState(*station));
        }
    } catch (const ProgramExit& exit) {
        if (!exit.message().empty()) std::cerr << exit.message() << "\n";
        return exit.code();
    }
    std::cout.flush();
    std::string error = reexecute(restartArgs);
    std::cerr << error << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    StationOptions options;
    options.display.clear();
    for (int i = 0; i < argc; ++i) options.argv.emplace_back(argv[i]);
    if (const char* archive = std::getenv("QVN_ARCHIVE")) options.archive = archive;

    CLI::App app{"qvn-station: quality-control station for rolls of magnetic recording tape.\n"
                 "Run it in a station directory (see `qvn-station init`)."};
    std::string keysFile, resumeKeys;
    addStationOptions(app, options, keysFile, resumeKeys);
    CLI::App* init = app.add_subcommand("init", "prepare the current directory as a station directory "
                                                "(never overwrites a file)");
    init->add_option("--archive", options.archive, "archive URL to prepare (postgresql://...)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    try {
        checkArchiveOption(options.archive);
        if (init->parsed()) return initStationDirectory(std::filesystem::current_path(), options.archive,
                                                            stationName(options.stationName));
        std::string keyScript = options.restarted ? resumeKeys : options.keys;
        if (!options.restarted && !keysFile.empty()) keyScript += readKeyFile(keysFile);
        return runStation(options, keyScript);
    } catch (const std::exception& e) {
        std::cerr << "qvn-station: " << e.what() << "\n";
        return UsageError;
    }
}
