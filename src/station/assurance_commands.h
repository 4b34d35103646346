#pragma once
// The sub-commands of the station's measurement assurance: `reference` (a
// stored test's roll becomes a reference roll), `spc` (a figure's control
// chart rules and capability) and `grr` (Gage R&R from repeated tests). They
// read the archive beside the station, never take the station directory's
// lock and never write to the archive.
#include "assurance/grr_report.h"
#include "assurance/spc_report.h"
#include "platform/exit_code.h"
#include "platform/isam/isam_backend.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace qvn {

struct AssuranceCommands {
    int64_t referenceRecord = 0;
    CLI::App* referenceCommand = nullptr;
    SpcOptions spcOptions;
    CLI::App* spcCommand = nullptr;
    GrrOptions grrOptions;
    CLI::App* grrCommand = nullptr;

    bool parsed() const;
};

// Adds the sub-commands to app; `archive` receives their --archive.
void addAssuranceCommands(CLI::App& app, AssuranceCommands& commands, std::string& archive);

// The one that was parsed, over the archive, in the station directory dir.
ExitCode runAssuranceCommand(const AssuranceCommands& commands, IsamBackend& archive,
                             const std::filesystem::path& dir);

} // namespace qvn
