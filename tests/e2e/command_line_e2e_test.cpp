// The command line as a person types it: bad options are refused before
// anything starts, with exit code 2 and the reason on one line.
#include "e2e/station_run.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

// One refused command line. The arguments may begin with a command such as init or export. The
// reason is matched as a part of the line, so a case can hold just the option's name or the whole
// message.
struct BadOption {
    const char* name;
    std::vector<std::string> args;
    const char* reason; // part of the one line on standard error
};

// The four tables below all run through the one TEST_P of this suite. The plain TESTs that share
// its name do not use this class and have no parameter.
class CommandLineRun : public ::testing::TestWithParam<BadOption> {};

TEST_P(CommandLineRun, BadOptionExitsTwoWithOneLine) {
    test::ScopedStationDirectory dir;
    // A copy, since the parameter is const and a trace option may have to go in front: {"init",
    // "--bogus"} runs as --trace=trace.jsonl init --bogus.
    std::vector<std::string> args = GetParam().args;
    // A case about --trace itself gives its own; the others are watched through one.
    if (std::none_of(args.begin(), args.end(), [](const std::string& a) { return a.starts_with("--trace"); }))
        args.insert(args.begin(), "--trace=trace.jsonl");
    const test::StationRun run = test::runStation(dir.path(), args);
    EXPECT_EQ(run.exitCode, 2);
    // One line end means a single, finished message; a usage text printed after the reason would
    // raise the count.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.traceLines.empty()) << "nothing may start on a bad option";
}

// Wrong kinds of value, unknown names, and --keys as the last argument with nothing after it. The
// --display case holds the full list of allowed values, so a new display means a new text here.
INSTANTIATE_TEST_SUITE_P(
    Refused, CommandLineRun,
    ::testing::Values(BadOption{"ScaleNotANumber", {"--scale=abc"}, "--scale"},
                      BadOption{"UnknownDisplay", {"--display=foo"}, "--display: foo not in {headless,sdl,terminal}"},
                      BadOption{"UnknownOption", {"--display=headless", "--bogus"}, "--bogus"},
                      BadOption{"KeysWithoutValue", {"--display=headless", "--keys"}, "--keys"},
                      BadOption{"SrqTimeoutNotANumber", {"--srq-timeout=soon"}, "--srq-timeout"}), test::CaseName{});

// An option without its value never takes the next option as the value.
INSTANTIATE_TEST_SUITE_P(
    MissingValues, CommandLineRun,
    ::testing::Values(
        BadOption{"EmptyStationNameBeforeBus", {"--station-name=", "--bus=prologix:127.0.0.1:1"}, "--station-name"},
        BadOption{"EmptyTraceBeforeKeys", {"--trace=", "--keys=7"}, "--trace"},
        BadOption{"EmptyKeysAtTheEnd", {"--display=headless", "--keys="}, "--keys"},
        BadOption{"EmptyDumpBeforeKeys", {"--display=headless", "--dump=", "--keys=7"}, "--dump"},
        BadOption{"KeysBeforeAnOption", {"--display=headless", "--keys", "--bus=sim"}, "--bus=sim is an option"},
        BadOption{"QuotedEmptyStationName", {"--station-name", "", "--keys=7"}, "empty value"},
        BadOption{"EmptyInitArchive", {"init", "--archive="}, "--archive"}), test::CaseName{});

// These values can be read but are not accepted: 1.5 is refused rather than cut to 1, 30 February
// is not moved on into March, and FAILED is not taken for FAIL. The trace case names the current
// directory, which cannot be opened as a file for writing; it brings its own --trace, so the test
// adds none.
INSTANTIATE_TEST_SUITE_P(
    Checked, CommandLineRun,
    ::testing::Values(BadOption{"ClockScaledBeyondRange", {"--clock=scaled:1e20"}, "scaled:1e20"},
                      BadOption{"ClockScaledInfinite", {"--clock=scaled:inf"}, "scaled:inf"},
                      BadOption{"StartTimeNoSuchDay", {"--start-time=1980-02-30T00:00:00"}, "1980-02-30"},
                      BadOption{"StartTimeLeapSecond", {"--start-time=1980-01-01T23:59:60"}, "23:59:60"},
                      BadOption{"StartTimeShortFields", {"--start-time=1980-1-1T1:2:3"}, "1980-1-1T1:2:3"},
                      BadOption{"StartTimeYearBefore1980", {"--start-time=0999-01-01T00:00:00"}, "0999"},
                      BadOption{"SrqTimeoutZero", {"--srq-timeout=0"}, "--srq-timeout"},
                      BadOption{"SrqTimeoutNegative", {"--srq-timeout=-5"}, "--srq-timeout"},
                      BadOption{"SrqTimeoutFraction", {"--srq-timeout=1.5"},
                                "--srq-timeout: wants a whole number of seconds from 1 to 2147483647, not 1.5"},
                      BadOption{"ExportUnknownVerdict", {"export", "--verdict=FAILED"},
                                "--verdict: 'FAILED' is not a verdict: PASS, FAIL, \"NO DATA\" or \"NOT JUDGED\""},
                      BadOption{"ExportUnknownFormat", {"export", "--format=xml"}, "--format: xml not in {csv,json}"},
                      BadOption{"TraceCannotBeOpened", {"--trace=.", "--display=headless", "--keys=7"},
                                "cannot open trace file"}), test::CaseName{});

// A refused option points to the help of the command it was given to.
INSTANTIATE_TEST_SUITE_P(
    PointToTheirHelp, CommandLineRun,
    ::testing::Values(
        BadOption{"Program", {"--db-timeout=0"},
                  "--db-timeout: wants a whole number of seconds from 1 to 3600, not 0 (see qvn-station --help)"},
        BadOption{"Init", {"init", "--bogus"}, "--bogus (see qvn-station init --help)"},
        BadOption{"Export", {"export", "--since=yesterday"}, "yesterday (see qvn-station export --help)"},
        BadOption{"Report", {"report"}, "say which test: --last or --record=ID (see qvn-station report --help)"},
        BadOption{"Serve", {"serve", "--client-timeout=3601"},
                  "--client-timeout: wants a whole number of seconds from 1 to 3600, not 3601 "
                  "(see qvn-station serve --help)"}),
    test::CaseName{});

// 1980 is divisible by 4 and so has a 29 February, while the table above refuses the 30th. The
// time is the last second of the day, just below the refused 23:59:60.
TEST(CommandLineRun, StartTimeOfALeapDayIsTaken) {
    test::ScopedStationDirectory dir;
    const test::StationRun run = test::runStation(
        dir.path(), {"--display=headless", "--clock=virtual", "--start-time=1980-02-29T23:59:59", "--keys=7"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(CommandLineRun, TraceThatCannotBeWrittenIsReportedOnce) {
    test::ScopedStationDirectory dir;
    // On Linux /dev/full can be opened but fails each write for lack of space. The option is
    // therefore accepted and the failure comes during the run, unlike the --trace=. case above.
    // Exit code 0 shows that a lost trace does not stop the program.
    const test::StationRun run = test::runStation(
        dir.path(), {"--display=headless", "--clock=virtual", "--trace=/dev/full", "--keys=1<Esc>7"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string report = "cannot write trace file /dev/full: No space left on device";
    const size_t first = run.err.find(report);
    // This has to be an ASSERT, because the next search starts at first + 1, and npos + 1 wraps
    // round to 0.
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(report, first + 1), std::string::npos) << run.err;
}

// The C library reads such a TZ as UTC without a word: said once, not again after the warm restart (key 6).
TEST(CommandLineRun, AnUnknownTimeZoneIsSaidOnceAndAStartTimeTheClocksSkipHowItWasRead) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    const test::StationRun run = test::runStation(
        dir.path(), {"--display=headless", "--clock=virtual", "--start-time=2027-03-28T02:30:00", "--keys=67"},
        {"TZ=Europe/Nowhere"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string note = "qvn-station: TZ=Europe/Nowhere is not a time zone this system knows: local times are UTC\n";
    // Equal first and last positions mean at most one copy. Both are npos when the note is absent
    // and would compare equal too, so the next check asks for its presence.
    EXPECT_EQ(run.err.find(note), run.err.rfind(note)) << run.err;
    EXPECT_NE(run.err.find(note), std::string::npos) << run.err;

    // By this rule the clocks go forward on the last Sunday of March, the 28th in 2027, from 02:00
    // to 03:00, so 02:30 does not exist on that day. In UTC, as in the run above, there is no such
    // gap.
    const test::StationRun skipped = test::runStation(
        dir.path(), {"--display=headless", "--clock=virtual", "--start-time=2027-03-28T02:30:00", "--keys=7"},
        {"TZ=CET-1CEST,M3.5.0,M10.5.0/3"});
    EXPECT_EQ(skipped.exitCode, 0) << skipped.err;
    // The expected text stops after the date, so the hour that the time was moved to is left open.
    EXPECT_NE(skipped.err.find("qvn-station: --start-time 2027-03-28T02:30:00 is skipped by the clocks in this time "
                               "zone (they go forward): read as 2027-03-28T"),
              std::string::npos)
        << skipped.err;
    EXPECT_EQ(skipped.err.find("TZ="), std::string::npos) << "a rule written out is a time zone";
}

// Help that was asked for goes to standard output with code 0, whereas a refused option is
// reported on standard error with code 2. initStation is not called first, so help may not depend
// on it.
TEST(CommandLineRun, HelpListsTheOptionsAndExitsZero) {
    test::ScopedStationDirectory dir;
    const test::StationRun run = test::runStation(dir.path(), {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--display", "--keys", "--clock", "--bus", "--archive", "init"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// Each text in says must appear in the output exactly, spaces and line breaks included. The one
// about station.conf spans a line break, so wrapping the help differently needs a new text in the
// table.
struct HelpCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> says;
};

// A suite of its own, since its parameter type differs from that of CommandLineRun.
class CommandHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(CommandHelp, SaysWhatItsCommandTakes) {
    test::ScopedStationDirectory dir;
    const test::StationRun run = test::runStation(dir.path(), GetParam().args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& text : GetParam().says) EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
}

// The two spaces before and the one after a bus form tie it to an indented entry, so a mention in
// running text does not count. Ranges and defaults are written out, so changing one in the help
// means changing it here too.
INSTANTIATE_TEST_SUITE_P(
    EachCommand, CommandHelp,
    ::testing::Values(
        HelpCase{"Program",
                 {"--help"},
                 {"  sim[:SCENARIO.json] ", "  prologix:HOST[:PORT] ", "  prologix:/dev/ttyUSB0 ", "  linux-gpib[:BOARD] ",
                  "  replay:TRACE.jsonl ", "There is no default bus",
                  "station.conf in the\nstation directory, else of /etc/qvn-station/station.conf; with neither it ends "
                  "with exit code 2",
                  "--srq-timeout SECONDS", "a whole number of seconds from 1 (default 1800)", "--db-timeout SECONDS",
                  "qvn-station init --help, qvn-station export --help, qvn-station report --help, "
                  "qvn-station serve --help"}},
        HelpCase{"Init", {"init", "--help"}, {"Usage: qvn-station init", "--archive URL", "Examples:"}},
        HelpCase{"Export",
                 {"export", "--help"},
                 {"Usage: qvn-station export", "--format", "--since DATE", "--until DATE", "--verdict VERDICT",
                  "--out FILE", "/usr/share/doc/qvn-station/src-export.md", "Examples:"}},
        HelpCase{"Report", {"report", "--help"}, {"Usage: qvn-station report", "--last", "--record ID", "Examples:"}},
        HelpCase{"Serve",
                 {"serve", "--help"},
                 {"Usage: qvn-station serve", "--listen HOST:PORT", "--client-timeout SECONDS",
                  "a whole number of seconds from 1 to 3600 (default 10)", "--users FILE", "Examples:"}}),
    test::CaseName{});

} // namespace
} // namespace qvn
