/*
 * Assembles a Station from the command line and the environment. Small helpers translate the
 * options into the settings of each service; buildStation creates the services, moves them into
 * the station and then queues the scripted keys. The bus, the check for unanswered instruments and
 * the report writer are handed over as functions, so their work is done when the station calls
 * them. A restarted run differs from a first one in its wall time, its trace mode and its place in
 * a replay.
 */
#include "station/build_station.h"

#include "export/report_command.h"
#include "platform/clock/clock.h"
#include "platform/font/psf_font.h"
#include "platform/frontend/make_frontend.h"
#include "platform/isam/make_isam_backend.h"
#include "platform/keyboard/key_script.h"
#include "platform/log/event_log.h"
#include "results/working_file_names.h"
#include "station/bus_in_use.h"
#include "station/make_bus.h"
#include "station/start_time.h"
#include "station/station_name.h"

#include <ctime>
#include <filesystem>
#include <iostream>

namespace qvn {

namespace {

std::time_t wallTimeAtStart(const StationOptions& options) {
    // A restarted run takes the wall time handed over to it, even when a start time was given as
    // well. Without either, the system's present time is used.
    if (options.restarted) return static_cast<std::time_t>(options.resumeWallTime);
    if (options.startTime) {
        std::string skipped;
        const std::time_t time = parseStartTime(*options.startTime, &skipped);
        if (!skipped.empty()) std::cerr << "qvn-station: " << skipped << "\n";
        return time;
    }
    return std::time(nullptr);
}

StationSettings settingsOf(const StationOptions& options) {
    // The bus text is parsed here although the bus itself is made later, so the menu name and the
    // bench are known from the start.
    return {.dumpDir = options.dumpDir,
            .dumpsBefore = options.resumeDumpNumber,
            .srqTimeoutSeconds = options.srqTimeoutSeconds,
            .archive = options.archive,
            .printer = options.printer,
            .busInUse = busInUseText(parseBusSpec(options.bus)),
            .measurementLengthsFile = files::MeasurementLengths,
            .bench = testBenchOf(parseBusSpec(options.bus))};
}

FrontendOptions frontendOptions(const StationOptions& options, const StationEnvironment& environment) {
    return {.display = options.display,
            .scale = options.scale,
            .fullscreen = options.fullscreen,
            .graphicalSession = environment.graphicalSession};
}

// Only a restarted run goes on where a replay stopped; a first run starts at the recording's beginning.
BusEnvironment busEnvironmentOf(const StationOptions& options, const StationEnvironment& environment) {
    BusEnvironment bus{.libgpibPath = environment.libgpibPath};
    if (options.restarted && !environment.replayResume.empty())
        bus.replayedBefore = std::stoull(environment.replayResume);
    return bus;
}

} // namespace

SpeakerOptions speakerOptions(const StationOptions& options) {
    // A headless display mutes the speaker even when mute was not asked for.
    return {.mute = options.mute || options.display == DisplayChoice::Headless};
}

std::unique_ptr<Station> buildStation(const StationOptions& options, const StationEnvironment& environment,
                                      const std::string& keyScript) {
    PsfFont::useConsoleFontDirectory(environment.fontDir);
    Station::Services services;
    // What an option can refuse is built before the front end takes the screen.
    StationSettings settings = settingsOf(options);
    services.wallTimeAtStart = wallTimeAtStart(options);
    services.clock = makeClock(options.clock, options.resumeClockMs);
    // The trace keeps this plain pointer for its time stamps. Moving the services moves the owner,
    // not the clock object, so the pointer stays good as long as the station keeps the clock; the
    // trace must not ask for the time after that.
    Clock* clock = services.clock.get();
    // Appending keeps what was traced before a restart, while a first run empties the file.
    if (!options.tracePath.empty())
        services.trace = std::make_unique<Trace>(options.tracePath,
                                                 options.restarted ? Trace::Mode::Append : Trace::Mode::Truncate,
                                                 [clock] { return clock->nowMs(); });
    services.frontend = makeFrontend(frontendOptions(options, environment));
    services.speaker = makeSpeaker(speakerOptions(options));
    // The bus text and its environment are captured by value, since the function may be called
    // after the options are gone. The environment is worked out now, so an unusable replay
    // position fails here and not at that later call.
    services.makeBus = [bus = options.bus, busEnvironment = busEnvironmentOf(options, environment)](
                           Waiter& waiter, Trace& trace) { return makeBus(bus, waiter, trace, busEnvironment); };
    services.instrumentsUnanswered = [bus = options.bus] { return instrumentsUnanswered(bus); };
    services.archive = makeIsamBackend(options.archive, ".", stationName(options.stationName, environment),
                                       IsamAccess::ReadWrite, options.dbTimeoutSeconds);
    // Each report opens its own read-only archive, apart from the read-write one above, and closes
    // it when the writing is over.
    services.writeReport = [archive = options.archive](int64_t record) {
        return writeReportIntoFolder(*makeIsamBackend(archive, ".", "", IsamAccess::ReadOnly), record);
    };
    services.events =
        std::make_unique<EventLog>(EventLogFile, stationName(options.stationName, environment), runningUnderSystemd());

    // Both settings and services are moved from here on, which is why the lines below read from
    // options.
    auto station = std::make_unique<Station>(std::move(settings), std::move(services));
    for (uint16_t key : parseKeyScript(keyScript)) station->keys().push(key);
    // A directory that is already there is left as it is; one that cannot be made throws a
    // filesystem_error, which is a kind of runtime_error.
    if (!options.dumpDir.empty()) std::filesystem::create_directories(options.dumpDir);
    return station;
}

} // namespace qvn
