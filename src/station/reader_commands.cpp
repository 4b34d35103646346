/*
 * Defines the export, report, serve and `archive index` commands on the command line without
 * running them. Each function adds one command, ties its options to a part of ReaderCommands and
 * stores the command's pointer there, so that after parsing parseCommandLine can ask which one was
 * given. The --archive options of all of them write to one string owned by the caller, which holds
 * the default beforehand. Values are checked while parsing, so a bad one is refused before a
 * command starts its work.
 */
#include "station/reader_commands.h"

#include "export/export_row.h"
#include "station/option_checks.h"

#include <iostream>
#include <map>

namespace qvn {

namespace {

// Used both to check the name and to look it up, so the accepted names and the formats cannot
// drift apart.
const std::map<std::string, ExportFormat> Formats = {{"csv", ExportFormat::Csv}, {"json", ExportFormat::JsonLines}};

// The options write into commands and archive during the later parse, so both must outlive it and
// must not be moved in between.
void addExportCommand(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    ExportOptions& o = commands.exportOptions;
    CLI::App* e = app.add_subcommand("export", "write the stored tests as CSV or JSON lines, one row or object a "
                                               "test (see README.md, \"Export\")");
    // Runs only when --format is given and after the membership check, so at() finds its key.
    // Capturing o by reference outlasts this function, because o is just another name for
    // commands.exportOptions.
    e->add_option_function<std::string>(
         "--format", [&o](const std::string& name) { o.format = Formats.at(name); },
         "csv (RFC 4180, the default) or json (JSON lines)")
        ->check(CLI::IsMember(Formats));
    addTimeOption(*e, "--since", o.filter.since, "tests stored at or after DATE (ISO 8601, e.g. 2026-12-24 or "
                                                 "2026-12-24T08:00+01:00; without an offset local time)");
    addTimeOption(*e, "--until", o.filter.until, "tests stored at or before DATE (a date alone: to its end)");
    e->add_option("--batch", o.filter.batch, "only this oxide batch")->type_name("BATCH");
    e->add_option("--product", o.filter.product, "only this product type (any case)")->type_name("TYPE");
    e->add_option("--station", o.filter.station, "only tests stored by this station")->type_name("NAME");
    // The same VerdictWordsText appears in the help and in the refusal, so both name the same
    // words. The filter receives the text as it was typed.
    e->add_option("--verdict", o.filter.verdict, std::string("only this verdict: ") + VerdictWordsText)
        ->check([](const std::string& text) {
            return namesAVerdict(text) ? "" : "'" + text + "' is not a verdict: " + VerdictWordsText;
        })
        ->type_name("VERDICT");
    // The check compares with the two constants while the help spells the numbers out by hand.
    // When a version changes, the help has to be changed with it.
    e->add_option("--columns", o.columns,
                  "the columns' version: 5 (the default: numbers as numbers, from the test table) or 4 (as "
                  "before, read from the stored files)")
        ->check(CLI::IsMember({ExportColumnsVersion, TableExportColumnsVersion}))
        ->type_name("VERSION");
    e->add_option("--out", o.out, "write to FILE, whole when the export is complete (default: standard output)")
        ->type_name("FILE");
    e->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...")
        ->type_name("URL");
    e->footer("The columns are described in /usr/share/doc/qvn-station/src-export.md.\n\n"
              "Examples:\n"
              "  qvn-station export --format=csv --since=2026-12-01 --batch=K12 --out=k12.csv\n\n"
              "  qvn-station export --format=json --archive=postgresql://qc@archive.plant/qvn --station=line-3");
    // The parent App owns the subcommand. The pointer kept here is for asking parsed() while that
    // App is alive.
    commands.exportCommand = e;
}

void addReportCommand(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    ReportOptions& o = commands.reportOptions;
    CLI::App* r = app.add_subcommand("report", "write the PDF report of a stored test: identification, verdict, "
                                               "key figures and the six charts");
    // The option is kept in a variable because --record names it below as the one it cannot be
    // combined with.
    CLI::Option* last = r->add_flag("--last", o.last, "the test stored last");
    // Excluding works in both directions, so `--last --record=17` is refused whichever comes
    // first. That neither was given is not covered by this and is caught in the callback below.
    r->add_option("--record", o.record, "the test of this record number (the export's \"record\" column)")
        ->type_name("ID")
        ->excludes(last);
    r->add_option("--out", o.out, "write FILE.pdf (default: reports/report-RECORD-ROLL.pdf)")->type_name("FILE");
    r->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...")
        ->type_name("URL");
    r->footer("Examples:\n"
              "  qvn-station report --last\n\n"
              "  qvn-station report --record=17 --out=K12-17.pdf");
    // Runs once the command's arguments have been read, when it is known that both options are
    // absent. The ValidationError is a ParseError, so a bare `qvn-station report` ends through
    // parseCommandLine with the exit code for bad options and a hint at `qvn-station report
    // --help`.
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
                                        "port 0 picks a free one)")
        ->type_name("HOST:PORT");
    // Takes the same unit and range as the station's --db-timeout and uses the same check, so 0
    // and 3601 are refused in the same words.
    s->add_option("--client-timeout", o.clientTimeoutSeconds,
                  "time a client has for its whole request and answer before it is dropped: a whole number of "
                  "seconds from 1 to 3600 (default 10)")
        ->type_name("SECONDS")
        ->check(wholeNumberOf("seconds", 1, 3600));
    s->add_option("--tls-cert", o.tlsCertificate, "PEM file of the certificate (chain) to serve HTTPS with")
        ->type_name("FILE");
    s->add_option("--tls-key", o.tlsKey, "PEM file of that certificate's private key")->type_name("FILE");
    s->add_option("--users", o.users,
                  "file of user:hash lines (bcrypt or yescrypt, as htpasswd -B writes them): only they may look")
        ->type_name("FILE");
    s->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...")
        ->type_name("URL");
    s->footer("Beyond this machine it serves only HTTPS with a login: --listen on another address needs\n"
              "--tls-cert, --tls-key and --users.\n\n"
              "Examples:\n"
              "  qvn-station serve\n\n"
              "  qvn-station serve --listen=0.0.0.0:8443 --tls-cert=/etc/qvn-station/web.pem "
              "--tls-key=/etc/qvn-station/web.key --users=/etc/qvn-station/web.users");
    commands.serveCommand = s;
}

void addArchiveCommand(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    CLI::App* a = app.add_subcommand("archive", "work on the archive itself");
    // Exactly one nested command is required, so a bare `qvn-station archive` is refused by the
    // parser instead of being accepted with nothing to do.
    a->require_subcommand(1);
    a->footer("index takes --archive=URL: the local \"oxfile\" (default) or postgresql://...\n\n"
              "Examples:\n"
              "  qvn-station archive index\n\n"
              "  qvn-station archive index --archive=postgresql://qc@archive.plant/qvn");
    CLI::App* index = a->add_subcommand("index", "give every stored test its row in the test table (an archive "
                                                 "of the previous version), with its progress");
    index->add_option("--archive", archive, "the archive: the local \"oxfile\" (default) or postgresql://...")
        ->type_name("URL");
    index->footer("Examples:\n"
                  "  qvn-station archive index\n\n"
                  "  qvn-station archive index --archive=postgresql://qc@archive.plant/qvn");
    // Only the nested command is remembered, as `archive` cannot be given without it. A second
    // nested command would need a pointer of its own.
    commands.archiveIndexCommand = index;
}

} // namespace

// Both into and name are used during the later parse: into must still exist then, and name is kept
// as a bare pointer, so callers pass a string literal.
void addTimeOption(CLI::App& app, const char* name, std::optional<IsoTime>& into, const char* help) {
    app.add_option_function<std::string>(
           name,
           [&into, name](const std::string& text) {
               // The text is parsed a second time here, because the check below can only accept or
               // refuse it and cannot hand on the parsed time. After that check, into always
               // receives a value.
               into = parseIsoTime(text);
               // A note in skipped does not refuse the time. It is printed to standard error under
               // the option's name, and parsing goes on with the time that was read. Standard
               // error keeps it out of an export written to standard output.
               if (into && into->skipped) std::cerr << "qvn-station: " << name << " " << *into->skipped << "\n";
           },
           help)
        ->check([](const std::string& text) {
            return parseIsoTime(text) ? "" : "not an ISO 8601 date or date-time: " + text;
        })
        ->type_name("DATE");
}

// The order of these calls is also the order in which programFooter lists the commands. They must
// come after the program's fallthrough setting, which each new command copies.
void addReaderCommands(CLI::App& app, ReaderCommands& commands, std::string& archive) {
    addExportCommand(app, commands, archive);
    addReportCommand(app, commands, archive);
    addServeCommand(app, commands, archive);
    addArchiveCommand(app, commands, archive);
}

} // namespace qvn
