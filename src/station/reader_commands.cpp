#include "station/reader_commands.h"

#include <map>

namespace qvn {

namespace {

const std::map<std::string, ExportFormat> Formats = {{"csv", ExportFormat::Csv}, {"json", ExportFormat::JsonLines}};

// An ISO 8601 time option, checked as it is read.
void addTimeOption(CLI::App& app, const char* name, std::optional<IsoTime>& into, const char* help) {
    app.add_option_function<std::string>(
           name, [&into](const std::string& text) { into = parseIsoTime(text); }, help)
        ->check([](const std::string& text) {
            return parseIsoTime(text) ? "" : "not an ISO 8601 date or date-time: " + text;
        });
}

void addExportCommand(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    ExportOptions& o = commands.exportOptions;
    CLI::App* e = app.add_subcommand("export", "write the stored tests as CSV or JSON lines, one row or object a "
                                               "test (see README.md, \"Export\")");
    e->add_option_function<std::string>(
         "--format", [&o](const std::string& name) { o.format = Formats.at(name); },
         "csv (RFC 4180, the default) or json (JSON lines)")
        ->check(CLI::IsMember(Formats));
    addTimeOption(*e, "--since", o.filter.since, "tests stored at or after DATE (ISO 8601, e.g. 2026-12-24 or "
                                                 "2026-12-24T08:00+01:00; without an offset local time)");
    addTimeOption(*e, "--until", o.filter.until, "tests stored at or before DATE (a date alone: to its end)");
    e->add_option("--batch", o.filter.batch, "only this oxide batch");
    e->add_option("--product", o.filter.product, "only this product type");
    e->add_option("--station", o.filter.station, "only tests stored by this station");
    e->add_option("--verdict", o.filter.verdict, "only this verdict: PASS, FAIL, \"NO DATA\" or \"NOT JUDGED\"");
    e->add_option("--columns", o.columns,
                  "the columns' version: 3 (the default: numbers as numbers, from the test table) or 2 (as "
                  "before, read from the stored files)")
        ->check(CLI::IsMember({2, 3}));
    e->add_option("--out", o.out, "write to FILE (default: standard output)");
    e->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...");
    commands.exportCommand = e;
}

void addReportCommand(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    ReportOptions& o = commands.reportOptions;
    CLI::App* r = app.add_subcommand("report", "write the PDF report of a stored test: identification, verdict, "
                                               "key figures and the six charts");
    CLI::Option* last = r->add_flag("--last", o.last, "the test stored last");
    r->add_option("--record", o.record, "the test of this record number (the export's \"record\" column)")
        ->excludes(last);
    r->add_option("--out", o.out, "write FILE.pdf (default: reports/report-RECORD-ROLL.pdf)");
    r->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...");
    r->callback([&o] {
        if (!o.last && !o.record) throw CLI::ValidationError("report", "say which test: --last or --record=ID");
    });
    commands.reportCommand = r;
}

void addServeCommand(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    ServeOptions& o = commands.serveOptions;
    CLI::App* s = app.add_subcommand("serve", "serve the archive read-only as web pages and a JSON API "
                                              "(see README.md, \"Web view\")");
    s->add_option("--listen", o.listen, "HOST:PORT to listen on (default 127.0.0.1:8080, this machine only; "
                                        "port 0 picks a free one)");
    s->add_option("--client-timeout", o.clientTimeoutSeconds,
                  "seconds a client has for its whole request and answer before it is dropped (default 10)")
        ->check(CLI::Range(1, 3600));
    s->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...");
    commands.serveCommand = s;
}

void addArchiveCommand(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    CLI::App* a = app.add_subcommand("archive", "work on the archive itself");
    a->require_subcommand(1);
    CLI::App* index = a->add_subcommand("index", "give every stored test its row in the test table (an archive "
                                                 "of the previous version), with its progress");
    index->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...");
    commands.archiveIndexCommand = index;
}

} // namespace

void addReaderCommands(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    addExportCommand(app, commands, archive);
    addReportCommand(app, commands, archive);
    addServeCommand(app, commands, archive);
    addArchiveCommand(app, commands, archive);
}

} // namespace qvn
