/*
 * Turns one program start into one command and one exit code. The environment is read first
 * because the command line is parsed with it; then the archive option is checked, the station
 * directory entered and the command chosen. The other commands return from inside the switch, and
 * only a station run goes on to choose a bus. Failures travel as exceptions to the outermost
 * function, which prints them and picks the exit code.
 */
#include "station/station_main.h"

#include "export/archive_index_command.h"
#include "install/station_init.h"
#include "platform/clock/local_time.h"
#include "platform/font/psf_font.h"
#include "platform/isam/archive_url.h"
#include "platform/isam/make_isam_backend.h"
#include "platform/program_exit.h"
#include "station/command_line.h"
#include "station/run_station.h"
#include "station/station_configuration.h"
#include "station/station_directory.h"
#include "station/station_name.h"

#include <filesystem>
#include <iostream>

namespace qvn {

namespace {

ExitCode runCommand(const CommandLine& line, const StationEnvironment& environment) {
    const StationOptions& options = line.options;
    // Comes before the directory step, so an archive option refused here stops init before it has
    // made a directory.
    checkArchiveOption(options.archive);
    // Said once: a warm restart runs in the same environment.
    if (!options.restarted)
        if (const auto note = unknownTimeZoneNote(environment.timeZone)) std::cerr << "qvn-station: " << *note << "\n";
    // A warm restart starts where the first program already went.
    if (!options.restarted) enterStationDirectory(options.stationDir, line.command == CommandLine::Command::InitDirectory);
    // From here on the current directory is the station directory, which is what "." and
    // current_path() below stand for.
    switch (line.command) {
    case CommandLine::Command::InitDirectory:
        initStationDirectory(std::filesystem::current_path(), options.archive,
                             stationName(options.stationName, environment));
        return ExitCode::Completed;
    case CommandLine::Command::Export:
        // The export gets a read-only archive and a function that opens another with the default
        // access when called. That function captures by reference, so it must not be kept beyond
        // this call.
        return runExport(line.readers.exportOptions,
                         *makeIsamBackend(options.archive, ".", stationName(options.stationName, environment),
                                          IsamAccess::ReadOnly),
                         [&] { return makeIsamBackend(options.archive, ".", stationName(options.stationName, environment)); });
    case CommandLine::Command::ArchiveIndex:
        return runArchiveIndex(*makeIsamBackend(options.archive, ".", stationName(options.stationName, environment)));
    case CommandLine::Command::Report:
        return runReport(line.readers.reportOptions,
                         *makeIsamBackend(options.archive, ".", stationName(options.stationName, environment),
                                          IsamAccess::ReadOnly));
    case CommandLine::Command::Serve:
        // The chart images draw their texts with the station's own fonts.
        PsfFont::useConsoleFontDirectory(environment.fontDir);
        return serveArchive(line.readers.serveOptions, options.archive, std::filesystem::current_path());
    case CommandLine::Command::Assurance:
        return runAssuranceCommand(line.assurance,
                                   *makeIsamBackend(options.archive, ".", stationName(options.stationName, environment),
                                                    IsamAccess::ReadOnly),
                                   std::filesystem::current_path());
    case CommandLine::Command::RunStation: break;
    }
    // Only a station that measures needs a bus; it is never taken for granted.
    StationOptions measuring = options;
    // The first name is relative and so is looked up in the station directory entered above; this
    // must therefore stay after that step.
    measuring.bus = chooseBus(options.bus, {StationConfigurationFile, SystemConfigurationFile});
    return runStation(measuring, environment);
}

} // namespace

int stationMain(int argc, const char* const* argv) {
    try {
        const StationEnvironment environment = readStationEnvironment();
        // Parsing happens inside the try block too, so a command line that is refused ends in the
        // same handlers as a command that fails.
        return static_cast<int>(runCommand(parseCommandLine(argc, argv, environment), environment));
    } catch (const ProgramExit& exit) {
        // An exit without a message prints nothing, not even an empty line, but its code is still
        // returned.
        if (!exit.message().empty()) std::cerr << exit.message() << "\n";
        return exit.code();
    } catch (const std::exception& e) {
        // A value the station cannot use, found while building it.
        std::cerr << "qvn-station: " << e.what() << "\n";
        return static_cast<int>(ExitCode::BadOptions);
    }
}

} // namespace qvn
