#pragma once
// The sub-commands that read the archive beside the station: `export`,
// `report` and `serve`, and `archive index`. They never take the station
// directory's lock and never write a record; `export`, `serve` and `archive
// index` write the test table's rows of records found without them.
#include "export/export_command.h"
#include "export/report_command.h"
#include "web/serve_command.h"

#include <CLI/CLI.hpp>

#include <string>

namespace qvn {

struct ReaderCommands {
    ExportOptions exportOptions;
    CLI::App* exportCommand = nullptr;
    ReportOptions reportOptions;
    CLI::App* reportCommand = nullptr;
    ServeOptions serveOptions;
    CLI::App* serveCommand = nullptr;
    CLI::App* archiveIndexCommand = nullptr;
};

// An ISO 8601 time option (--since, --until), checked as it is read.
void addTimeOption(CLI::App& app, const char* name, std::optional<IsoTime>& into, const char* help);

// Adds the sub-commands to app; `archive` receives their --archive.
void addReaderCommands(CLI::App& app, ReaderCommands& commands, std::string& archive);

} // namespace qvn
