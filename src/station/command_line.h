#pragma once
// The program's command line: the station's options, or `init`, `export`, `serve`.
#include "station/assurance_commands.h"
#include "station/station_environment.h"
#include "station/reader_commands.h"
#include "station/station_options.h"

namespace qvn {

struct CommandLine {
    enum class Command { RunStation, InitDirectory, Export, Report, Serve, Assurance, ArchiveIndex };
    Command command = Command::RunStation;
    StationOptions options;
    ReaderCommands readers;
    AssuranceCommands assurance;
};

// Parses the arguments, with the environment's defaults under them. --help
// prints the help and ends the program (ProgramExit, code 0); a bad option
// ends it with code 2 and the parser's message on one line.
CommandLine parseCommandLine(int argc, const char* const* argv, const StationEnvironment& environment);

} // namespace qvn
