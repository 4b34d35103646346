/*
 * Declares three sub-commands to the command-line parser and later runs the one that was given.
 * Adding them binds each option to a field of AssuranceCommands or to the shared archive string,
 * so parsing fills these in directly. The stored sub-command pointers then tell which command was
 * chosen. The order is therefore to add, to parse, to ask parsed(), and then to run.
 */
#include "station/assurance_commands.h"

#include "assurance/reference_command.h"
#include "station/reader_commands.h"

namespace qvn {

namespace {

// Maps the name given to --format to the value of the json flag. The same map serves as the list
// of permitted names, so a new format name needs adding here alone.
const std::map<std::string, bool> Formats = {{"text", false}, {"json", true}};

void addReferenceCommand(CLI::App& app, AssuranceCommands& commands, std::string& archive) {
    CLI::App* r = app.add_subcommand("reference", "make the roll of a stored test a reference roll of this "
                                                  "station, its figures the accepted ones (see README.md, "
                                                  "\"Measurement assurance\")");
    // The parser writes into this field through a reference, so commands must stay alive and in
    // place until parsing is done. That holds for the other options bound here too.
    r->add_option("--record", commands.referenceRecord, "the stored test (the export's \"record\" column)")
        ->required();
    r->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...")
        ->type_name("URL");
    r->footer("Examples:\n"
              "  qvn-station reference --record=17");
    // The app owns the sub-command; this plain pointer is valid as long as the app is.
    commands.referenceCommand = r;
}

// The selection of the export, and the output's format.
void addSelection(CLI::App& c, StoredTestFilter& filter, bool& json, std::string& archive) {
    addTimeOption(c, "--since", filter.since, "tests stored at or after DATE (ISO 8601)");
    addTimeOption(c, "--until", filter.until, "tests stored at or before DATE (a date alone: to its end)");
    c.add_option("--batch", filter.batch, "only this oxide batch");
    c.add_option("--product", filter.product, "only this product type");
    c.add_option("--station", filter.station, "only tests stored by this station");
    // The name is checked against the keys of Formats before the function runs, so at() finds its
    // entry. The flag is captured by reference and keeps its earlier value when the option is not
    // given.
    c.add_option_function<std::string>(
         "--format", [&json](const std::string& name) { json = Formats.at(name); }, "text (the default) or json")
        ->check(CLI::IsMember(Formats));
    c.add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...")
        ->type_name("URL");
}

// The parser takes an empty string as acceptance and any other as the error message to show.
// FIGURE is the label for the value in the help text.
CLI::Validator keyFigure() {
    return CLI::Validator(
        [](const std::string& name) {
            return namesAKeyFigure(name) ? "" : "'" + name + "' is not a key figure (an export column such as fr_1kHz)";
        },
        "FIGURE");
}

void addSpcCommand(CLI::App& app, AssuranceCommands& commands, std::string& archive) {
    SpcOptions& o = commands.spcOptions;
    // A figure is required here, unlike in grr, where leaving it out covers all of them.
    CLI::App* s = app.add_subcommand("spc", "a key figure across the stored tests per product type: the Western "
                                            "Electric rules at each point, Cp and Cpk against limits.toml");
    s->add_option("--figure", o.figure, "the key figure, by its export column (fr_1kHz, mo_compression_10000Hz, ...)")
        ->required()
        ->check(keyFigure());
    addSelection(*s, o.filter, o.json, archive);
    s->footer("Examples:\n"
              "  qvn-station spc --figure=sn_ratio --product=PT7\n"
              "  qvn-station spc --figure=fr_16.5kHz --since=2026-12-01 --format=json");
    commands.spcCommand = s;
}

void addGrrCommand(CLI::App& app, AssuranceCommands& commands, std::string& archive) {
    GrrOptions& o = commands.grrOptions;
    CLI::App* g = app.add_subcommand("grr", "Gage R&R of the rolls tested repeatedly across operators and stations "
                                            "(AIAG average and range method), %GRR of the limits.toml tolerance");
    g->add_option("--figure", o.figure, "only this key figure (default: every one)")->check(keyFigure());
    addSelection(*g, o.filter, o.json, archive);
    g->footer("Examples:\n"
              "  qvn-station grr --since=2026-12-01\n"
              "  qvn-station grr --figure=mo_compression_10000Hz --format=json");
    commands.grrCommand = g;
}

} // namespace

// Follows the three pointers without a null check, so addAssuranceCommands must have been called
// first.
bool AssuranceCommands::parsed() const {
    return referenceCommand->parsed() || spcCommand->parsed() || grrCommand->parsed();
}

// All three commands bind their --archive to the same string, so the caller reads one place
// whichever was used.
void addAssuranceCommands(CLI::App& app, AssuranceCommands& commands, std::string& archive) {
    addReferenceCommand(app, commands, archive);
    addSpcCommand(app, commands, archive);
    addGrrCommand(app, commands, archive);
}

ExitCode runAssuranceCommand(const AssuranceCommands& commands, IsamBackend& archive,
                             const std::filesystem::path& dir) {
    if (commands.spcCommand->parsed()) return runSpcCommand(commands.spcOptions, archive, dir);
    if (commands.grrCommand->parsed()) return runGrrCommand(commands.grrOptions, archive, dir);
    // The reference command is what remains when neither of the others was parsed. Call this after
    // parsed() has returned true; otherwise it would run for whatever record number the field
    // holds, 0 by default.
    return runReferenceCommand(commands.referenceRecord, archive, dir);
}

} // namespace qvn
