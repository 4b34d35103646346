// The command line as a person types it: bad options are refused before
// anything starts, with exit code 2 and the reason on one line.
#include "e2e/station_run.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

struct BadOption {
    const char* name;
    std::vector<std::string> args;
    const char* reason; // part of the one line on standard error
};

class CommandLineRun : public ::testing::TestWithParam<BadOption> {};

TEST_P(CommandLineRun, BadOptionExitsTwoWithOneLine) {
    test::ScopedStationDirectory dir;
    std::vector<std::string> args = GetParam().args;
    args.insert(args.begin(), "--trace=trace.jsonl");
    const test::StationRun run = test::runStation(dir.path(), args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.traceLines.empty()) << "nothing may start on a bad option";
}

INSTANTIATE_TEST_SUITE_P(
    Refused, CommandLineRun,
    ::testing::Values(BadOption{"ScaleNotANumber", {"--scale=abc"}, "--scale"},
                      BadOption{"UnknownDisplay", {"--display=foo"}, "--display: foo not in {headless,sdl,terminal}"},
                      BadOption{"UnknownOption", {"--display=headless", "--bogus"}, "--bogus"},
                      BadOption{"KeysWithoutValue", {"--display=headless", "--keys"}, "--keys"},
                      BadOption{"SrqTimeoutNotANumber", {"--srq-timeout=soon"}, "--srq-timeout"}), test::CaseName{});

TEST(CommandLineRun, HelpListsTheOptionsAndExitsZero) {
    test::ScopedStationDirectory dir;
    const test::StationRun run = test::runStation(dir.path(), {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--display", "--keys", "--clock", "--bus", "--archive", "init"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

} // namespace
} // namespace qvn
