#include "station/command_line.h"

#include "platform/print/print_destination.h"
#include "platform/program_version.h"
#include "platform/program_exit.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <map>

namespace qvn {

namespace {

constexpr const char* ProgramName = "qvn-station";

const std::map<std::string, DisplayChoice> Displays = {
    {"sdl", DisplayChoice::Sdl}, {"terminal", DisplayChoice::Terminal}, {"headless", DisplayChoice::Headless}};

void addStationOptions(CLI::App& app, StationOptions& o) {
    app.add_option_function<std::string>(
           "--display", [&o](const std::string& name) { o.display = Displays.at(name); },
           "sdl, terminal or headless (default: sdl with a display, else terminal)")
        ->check(CLI::IsMember(Displays));
    app.add_option("--keys", o.keys, "key script: characters, <Enter> <Esc> <Backspace> <Tab> <Up> <Down> "
                                     "<Left> <Right> <F1>..<F10>, <0x4700> for any key word");
    app.add_option("--keys-file", o.keysFile, "read the key script from a file");
    app.add_option("--clock", o.clock, "real, virtual or scaled:N (N times faster than real time)");
    app.add_option("--start-time", o.startTime, "local wall-clock time at start, YYYY-MM-DDTHH:MM:SS");
    app.add_option("--bus", o.bus, "sim, sim:SCENARIO.json, prologix:HOST[:PORT] or prologix:/dev/ttyUSB0");
    app.add_option("--trace", o.tracePath, "write every bus operation, delay, tone and restart to FILE (JSON lines)");
    app.add_option("--dump", o.dumpDir, "write the screen on show to DIR at every key read");
    app.add_option("--scale", o.scale, "SDL window scale (0: fit the screen)");
    app.add_flag("--fullscreen", o.fullscreen, "SDL window fills the screen (kiosk station)");
    app.add_flag("--mute", o.mute, "no speaker sound");
    app.add_option("--archive", o.archive, "archive: postgresql://... (default: QVN_ARCHIVE, else the local "
                                           "\"oxfile\")");
    app.add_option("--station-name", o.stationName, "name on the tests this station stores (default: QVN_STATION, "
                                                     "else the host name)");
    app.add_option("--printer", o.printer, "where prints go, instead of gxPrint.GXL's destination: a CUPS queue, "
                                           "cups (the default destination) or folder:PATH")
        ->check([](const std::string& text) { return parsePrinterOption(text) ? "" : "not a print destination: " + text; });
    app.add_option("--srq-timeout", o.srqTimeoutSeconds, "longest wait for the test set's service request, s")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()).description(""), "a positive number of seconds");
    app.add_option("--station-dir", o.stationDir, "the station directory (default: QVN_STATION_DIR, else the "
                                                  "current directory)");
    app.add_option("--db-timeout", o.dbTimeoutSeconds, "longest statement or lock wait of the plant database, s "
                                                       "(default 10); a store that waits longer is kept on the station")
        ->check(CLI::Range(1, 3600));
    // Carried across a warm restart; not for people.
    app.add_flag("--restarted", o.restarted)->group("");
    app.add_option("--resume-keys-fd", o.resumeKeysFd)->group("");
    app.add_option("--resume-clock-ms", o.resumeClockMs)->group("");
    app.add_option("--resume-dump", o.resumeDumpNumber)->group("");
    app.add_option("--resume-wall-time", o.resumeWallTime)->group("");
}

// An option given no value takes the next argument as its value, so
// `--station-name= --bus=prologix:...` would name the station "--bus=..." and
// run on the simulated bench: every option that takes a value, of the program
// and of each subcommand, refuses an empty one and one that is another option.
void refuseMissingValues(CLI::App& app) {
    const CLI::Validator valueGiven(
        [](const std::string& value) -> std::string {
            if (value.empty()) return "an empty value is not accepted";
            if (value.starts_with("--")) return "no value given (" + value + " is an option)";
            return {};
        },
        "");
    for (CLI::Option* option : app.get_options())
        if (option->get_items_expected_max() > 0) option->check(valueGiven);
    for (CLI::App* subcommand : app.get_subcommands([](CLI::App*) { return true; })) refuseMissingValues(*subcommand);
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, const StationEnvironment& environment) {
    CommandLine line;
    StationOptions& options = line.options;
    for (int i = 0; i < argc; ++i) options.argv.emplace_back(argv[i]);
    options.archive = environment.archive;
    options.stationDir = environment.stationDir;

    CLI::App app{"qvn-station: quality-control station for rolls of magnetic recording tape.\n"
                 "Run it in a station directory (see `qvn-station init`).",
                 ProgramName};
    app.set_version_flag("--version", programVersion(ProgramName), "print the version and end");
    addStationOptions(app, options);
    // Station options such as --station-dir may follow a command's name too.
    app.fallthrough();
    CLI::App* init = app.add_subcommand("init", "prepare the current directory as a station directory "
                                                "(never overwrites a file)");
    init->add_option("--archive", options.archive, "archive URL to prepare (postgresql://...)");
    addReaderCommands(app, line.readers, options.archive);
    refuseMissingValues(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) { // --help
        app.exit(help);
        throw ProgramExit(ExitCode::Completed);
    } catch (const CLI::ParseError& e) {
        throw ProgramExit(ExitCode::BadOptions,
                          std::string(ProgramName) + ": " + e.what() + " (see " + ProgramName + " --help)");
    }
    if (init->parsed()) line.command = CommandLine::Command::InitDirectory;
    if (line.readers.exportCommand->parsed()) line.command = CommandLine::Command::Export;
    if (line.readers.reportCommand->parsed()) line.command = CommandLine::Command::Report;
    if (line.readers.serveCommand->parsed()) line.command = CommandLine::Command::Serve;
    if (line.readers.archiveIndexCommand->parsed()) line.command = CommandLine::Command::ArchiveIndex;
    return line;
}

} // namespace qvn
