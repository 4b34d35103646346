#include "station/assurance_commands.h"

#include "assurance/reference_command.h"

namespace qvn {

bool AssuranceCommands::parsed() const { return referenceCommand->parsed(); }

void addAssuranceCommands(CLI::App& app, AssuranceCommands& commands, std::string& archive) {
    CLI::App* r = app.add_subcommand("reference", "make the roll of a stored test a reference roll of this "
                                                  "station, its figures the accepted ones (see README.md, "
                                                  "\"Measurement assurance\")");
    r->add_option("--record", commands.referenceRecord, "the stored test (the export's \"record\" column)")
        ->required();
    r->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...");
    commands.referenceCommand = r;
}

ExitCode runAssuranceCommand(const AssuranceCommands& commands, IsamBackend& archive,
                             const std::filesystem::path& dir) {
    return runReferenceCommand(commands.referenceRecord, archive, dir);
}

} // namespace qvn
