/*
 * Turns the argument list into a CommandLine: the station's options, the subcommands' options and
 * the command to run. Environment defaults go into the options first, then each option is tied to
 * the field it fills, so parsing overwrites only what was given. The order of building matters:
 * station options and subcommands are added first, then the check for missing values and the
 * footer walk over what has been added, and only then are the arguments parsed. Help, version and
 * refused options all leave as a ProgramExit, so a caller that gets a CommandLine back has one
 * that parsed completely.
 */
#include "station/command_line.h"

#include "station/option_checks.h"

#include "platform/print/print_destination.h"
#include "platform/program_version.h"
#include "platform/program_exit.h"

#include <CLI/CLI.hpp>

#include <map>

namespace qvn {

namespace {

constexpr const char* ProgramName = "qvn-station";

// The keys serve both as the list of accepted names and as the lookup, so a new display needs just
// one entry here, besides the help text that spells the names out.
const std::map<std::string, DisplayChoice> Displays = {
    {"sdl", DisplayChoice::Sdl}, {"terminal", DisplayChoice::Terminal}, {"headless", DisplayChoice::Headless}};

// The options keep references into o and write through them only during the later parse, so o must
// stay where it is until then. A field whose option is not given keeps the value it had before.
void addStationOptions(CLI::App& app, StationOptions& o) {
    // The membership check runs before this function, so at() meets only names that are in the
    // map. The function is called only when the option is given, which leaves o.display untouched
    // otherwise.
    app.add_option_function<std::string>(
           "--display", [&o](const std::string& name) { o.display = Displays.at(name); },
           "sdl, terminal or headless (default: sdl with a display, else terminal)")
        ->check(CLI::IsMember(Displays));
    app.add_option("--keys", o.keys, "key script: characters, <Enter> <Esc> <Backspace> <Tab> <Up> <Down> "
                                     "<Left> <Right> <F1>..<F10>, <0x4700> for any key word")
        ->type_name("TEXT");
    app.add_option("--keys-file", o.keysFile, "read the key script from FILE")->type_name("FILE");
    app.add_option("--clock", o.clock, "real, virtual (time passes only by waits) or scaled:N (N times faster "
                                       "than real time, N from 0.001 to 10000); default real")
        ->type_name("real|virtual|scaled:N");
    app.add_option("--start-time", o.startTime, "local wall-clock time at start (time zone from TZ), year 1980 "
                                                "to 2099")
        ->type_name("YYYY-MM-DDTHH:MM:SS");
    app.add_option("--bus", o.bus, "the bus to measure on, one of those below (there is no default)")
        ->type_name("BUS");
    app.add_option("--trace", o.tracePath, "write every bus operation, delay, tone and restart to FILE (JSON lines)")
        ->type_name("FILE");
    app.add_option("--dump", o.dumpDir, "write the screen on show to DIR at every key read")->type_name("DIR");
    app.add_option("--scale", o.scale, "SDL window scale: a whole number of times 640x480 (default 0: fit the "
                                       "screen)")
        ->type_name("N");
    app.add_flag("--fullscreen", o.fullscreen, "SDL window fills the screen (kiosk station)");
    app.add_flag("--mute", o.mute, "no speaker sound");
    app.add_flag("--replay-ignore-identification", o.replayIgnoresIdentification,
                 "replay a recording of another roll or master set, saying so, instead of stopping");
    app.add_option("--archive", o.archive, "archive: postgresql://... (default: QVN_ARCHIVE, else the local "
                                           "\"oxfile\")")
        ->type_name("URL");
    app.add_option("--station-name", o.stationName, "name on the tests this station stores (default: QVN_STATION, "
                                                     "else the host name)")
        ->type_name("NAME");
    // The text a check returns is the error message, and an empty one accepts the value. The
    // destination is parsed here just to refuse a bad one early, since o.printer keeps the text as
    // it was typed.
    app.add_option("--printer", o.printer, "where prints go, instead of gxPrint.GXL's destination: a CUPS queue, "
                                           "cups (the default destination) or folder:PATH")
        ->type_name("DEST")
        ->check([](const std::string& text) { return parsePrinterOption(text) ? "" : "not a print destination: " + text; });
    // With no upper limit passed, the check allows everything up to INT_MAX, so 0 and -1 are
    // refused and 1800 passes.
    app.add_option("--srq-timeout", o.srqTimeoutSeconds, "longest wait for the test set's service request: a whole "
                                                         "number of seconds from 1 (default 1800)")
        ->type_name("SECONDS")
        ->check(wholeNumberOf("seconds", 1));
    app.add_option("--station-dir", o.stationDir, "the station directory (default: QVN_STATION_DIR, else the "
                                                  "current directory)")
        ->type_name("DIR");
    app.add_option("--db-timeout", o.dbTimeoutSeconds, "longest statement or lock wait of the plant database: a "
                                                       "whole number of seconds from 1 to 3600 (default 10); a store "
                                                       "that waits longer is kept on the station")
        ->type_name("SECONDS")
        ->check(wholeNumberOf("seconds", 1, 3600));
    // Carried across a warm restart; not for people.
    app.add_flag("--restarted", o.restarted)->group("");
    // The empty group keeps an option out of the help while it can still be parsed. keyScriptOf
    // takes a negative descriptor to mean that no keys were left to carry over.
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
    // This check is added on top of an option's own checks. An empty returned text means that the
    // value is accepted.
    const CLI::Validator valueGiven(
        [](const std::string& value) -> std::string {
            if (value.empty()) return "an empty value is not accepted";
            // Two leading dashes are what marks another option here. A value with a single dash,
            // such as -5 in --scale=-5, passes this check and is left to the option's own type and
            // checks.
            if (value.starts_with("--")) return "no value given (" + value + " is an option)";
            return {};
        },
        "");
    // A flag expects no items, so its maximum is 0 and it is skipped. Otherwise a plain --mute
    // would be held to a rule about values.
    for (CLI::Option* option : app.get_options())
        if (option->get_items_expected_max() > 0) option->check(valueGiven);
    // Called with a filter, get_subcommands lists the commands that are defined. Without one it
    // lists those that were parsed, and before parsing there are none. The recursion also reaches
    // nested commands such as `archive index`.
    for (CLI::App* subcommand : app.get_subcommands([](CLI::App*) { return true; })) refuseMissingValues(*subcommand);
}

// What the options' own lines cannot say: the buses, and that there is no default one.
std::string programFooter(const CLI::App& app) {
    std::string footer =
        "Buses (--bus=BUS):\n"
        "  sim[:SCENARIO.json]         the simulated bench, optionally with a scenario\n"
        "  prologix:HOST[:PORT]        a Prologix GPIB-Ethernet controller (port 1234 by default)\n"
        "  prologix:/dev/ttyUSB0       a Prologix GPIB-USB controller\n"
        "  linux-gpib[:BOARD]          a GPIB board through the linux-gpib library (board 0 by default)\n"
        "  replay:TRACE.jsonl          the bus operations of a run recorded with --trace, answered again\n"
        "There is no default bus: without --bus the station takes the line \"bus = ...\" of station.conf in the\n"
        "station directory, else of /etc/qvn-station/station.conf; with neither it ends with exit code 2.\n"
        "\nEach command has its own help:";
    // Lists the commands directly under the program, so they must all have been added before this
    // is called. Each one adds a piece with a trailing comma, for example " qvn-station init
    // --help,".
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        footer += " " + std::string(ProgramName) + " " + command->get_name() + " --help,";
    // Turns the comma after the last command into a full stop. This counts on at least one
    // command, because with none the last character would be the colon of the heading.
    footer.back() = '.';
    return footer +
           "\n\nExamples:\n"
           "  qvn-station init && qvn-station --bus=sim\n\n"
           "  qvn-station --bus=prologix:192.168.1.20 --trace=plant.jsonl\n\n"
           "  qvn-station --bus=linux-gpib:1 --display=terminal";
}

// The one whose help a refused option is explained in: the innermost command given.
std::string helpCommandOf(const CLI::App& app) {
    // For a bad option after `archive index` the loop steps from the program to archive and then
    // to index, which gives "qvn-station archive index --help". With no command given it stays at
    // "qvn-station --help".
    std::string command = ProgramName;
    // Here get_subcommands has no filter and so returns the commands met while parsing. They are
    // noted before their own arguments are read, which is why the path is known even when parsing
    // stopped with an error.
    for (const CLI::App* at = &app; !at->get_subcommands().empty();) {
        at = at->get_subcommands().front();
        command += " " + at->get_name();
    }
    return command + " --help";
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, const StationEnvironment& environment) {
    CommandLine line;
    StationOptions& options = line.options;
    // The arguments are kept as given, program name included, because runStation builds the
    // arguments of a warm restart from them.
    for (int i = 0; i < argc; ++i) options.argv.emplace_back(argv[i]);
    // These defaults have to be in place before parsing. Set afterwards, they would overwrite what
    // --archive or --station-dir gave.
    options.archive = environment.archive;
    options.stationDir = environment.stationDir;

    CLI::App app{"qvn-station: quality-control station for rolls of magnetic recording tape.\n"
                 "Run it in a station directory (see `qvn-station init`).",
                 ProgramName};
    app.set_version_flag("--version", programVersion(ProgramName), "print the version and end");
    addStationOptions(app, options);
    // Station options such as --station-dir may follow a command's name too.
    app.fallthrough();
    // A subcommand copies the fallthrough setting from its parent when it is created, so the
    // commands are added only after it has been set.
    CLI::App* init = app.add_subcommand("init", "prepare the current directory as a station directory "
                                                "(never overwrites a file)");
    // Writes to the same string as the station's own --archive, so the URL ends up in
    // options.archive whether it stands before or after the command's name.
    init->add_option("--archive", options.archive, "archive URL to prepare (postgresql://...)")->type_name("URL");
    init->footer("Examples:\n"
                 "  qvn-station init\n\n"
                 "  qvn-station init --station-dir=/srv/station/line1 --archive=postgresql://qc@plant-db/archive");
    addReaderCommands(app, line.readers, options.archive);
    addAssuranceCommands(app, line.assurance, options.archive);
    // Covers only options that exist at this moment, so new options and commands belong above this
    // call. The footer has the same need, as it lists the commands.
    refuseMissingValues(app);
    app.footer(programFooter(app));
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) { // --help
        // Success is itself a kind of ParseError, so it must be caught first, or asking for help
        // would end as a bad option. It also covers --version. app.exit prints the text that was
        // asked for.
        app.exit(help);
        throw ProgramExit(ExitCode::Completed);
    } catch (const CLI::ParseError& e) {
        // The parser's message is wrapped as "qvn-station: ... (see qvn-station export --help)",
        // naming the command in which parsing stopped. Errors thrown by a subcommand's callback,
        // such as that of `report`, come through here too.
        throw ProgramExit(ExitCode::BadOptions,
                          std::string(ProgramName) + ": " + e.what() + " (see " + helpCommandOf(app) + ")");
    }
    // With no subcommand parsed, the command keeps its initial value RunStation. The tests are
    // independent of each other, so if two of them held, the later line would decide.
    if (init->parsed()) line.command = CommandLine::Command::InitDirectory;
    if (line.readers.exportCommand->parsed()) line.command = CommandLine::Command::Export;
    if (line.readers.reportCommand->parsed()) line.command = CommandLine::Command::Report;
    if (line.readers.serveCommand->parsed()) line.command = CommandLine::Command::Serve;
    if (line.assurance.parsed()) line.command = CommandLine::Command::Assurance;
    if (line.readers.archiveIndexCommand->parsed()) line.command = CommandLine::Command::ArchiveIndex;
    return line;
}

} // namespace qvn
