// A station measures only on a bus somebody named: on the command line or in a
// station configuration file. Without either it refuses before anything starts.
#include "station/station_configuration.h"
#include "support/case_name.h"
#include "support/scratch_directory.h"
#include "support/shell_quote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// exitCode stays -1 unless the process exited normally.
struct Started {
    int exitCode = -1;
    std::string err;
};

// The station as a person starts it, with only the arguments given (no bus added).
Started startInDirectory(const fs::path& dir, const std::vector<std::string>& args) {
    // The && keeps the station from starting in the wrong directory when cd fails; quoting keeps
    // each argument whole in the shell.
    std::string command = "cd " + test::shellQuote(dir.string()) + " && " + test::shellQuote(QVN_STATION_BINARY);
    for (const auto& a : args) command += " " + test::shellQuote(a);
    // The redirections take effect after cd, so both files land in dir, and the empty input keeps
    // a run from waiting at a terminal.
    command += " </dev/null >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    // system returns a wait status, not an exit code: an exit with 2 has to be unpacked before it
    // compares equal to 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readFile(dir / "err.txt")};
}

// Holds no --bus, so the bus has to come from a configuration file or an argument the test adds.
// Key 7 ends an accepted run with code 0.
const std::vector<std::string> EndAtTheMenu = {"--display=headless", "--clock=virtual", "--keys=7",
                                               "--trace=trace.jsonl"};

class BusChoice : public ::testing::Test {
protected:
    void SetUp() override {
        // Such a file would supply a bus to the cases that expect a refusal. A skip in SetUp also
        // keeps the test body from running.
        if (fs::exists(SystemConfigurationFile))
            GTEST_SKIP() << SystemConfigurationFile << " exists on this machine and names the bus of every station";
    }
    test::ScopedStationDirectory dir;
};

TEST_F(BusChoice, WithoutBusNorConfigurationTheStationRefusesWithOneLineNamingTheChoices) {
    const Started run = startInDirectory(dir.path(), EndAtTheMenu);
    EXPECT_EQ(run.exitCode, 2);
    // Counts line ends, so a message without its final newline fails as well as one of two lines.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    for (const char* choice : {"--bus=sim", "--bus=prologix:", "--bus=linux-gpib", "--bus=replay:",
                               "bus = ", "station.conf", SystemConfigurationFile})
        EXPECT_NE(run.err.find(choice), std::string::npos) << choice << " in " << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "trace.jsonl")) << "nothing may start without a bus";
    EXPECT_FALSE(fs::exists(dir.path() / "events.log"));
}

TEST_F(BusChoice, TheStationDirectorysConfigurationNamesTheBus) {
    // The comment, the blank line and the spaces around the setting must all be tolerated, and the
    // value must arrive as plain sim.
    test::writeFile(dir.path() / StationConfigurationFile, "# the bench of line 1\n\n  bus = sim  \n");
    const Started run = startInDirectory(dir.path(), EndAtTheMenu);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(test::readFile(dir.path() / "events.log").find(R"("bus":"sim")"), std::string::npos);
}

TEST_F(BusChoice, TheCommandLineWinsOverTheConfiguration) {
    // A closed port: measuring there would fail, so the station must take --bus.
    test::writeFile(dir.path() / StationConfigurationFile, "bus = prologix:127.0.0.1:9\n");
    std::vector<std::string> args = EndAtTheMenu;
    args.push_back("--bus=sim");
    const Started run = startInDirectory(dir.path(), args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The run ends at the menu without measuring, so the logged bus shows which setting won.
    EXPECT_NE(test::readFile(dir.path() / "events.log").find(R"("bus":"sim")"), std::string::npos);
}

struct BadConfiguration {
    const char* name;
    const char* content;
    const char* reason; // part of the one line on standard error
};

// Deriving from BusChoice gives each case its own directory and the same skip.
class BadBusConfiguration : public BusChoice, public ::testing::WithParamInterface<BadConfiguration> {};

TEST_P(BadBusConfiguration, IsRefusedNamingTheFileAndLine) {
    test::writeFile(dir.path() / StationConfigurationFile, GetParam().content);
    const Started run = startInDirectory(dir.path(), EndAtTheMenu);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(StationConfigurationFile), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "trace.jsonl"));
}

INSTANTIATE_TEST_SUITE_P(
    Refused, BadBusConfiguration,
    ::testing::Values(BadConfiguration{"UnknownSetting", "# ok\nbux = sim\n", "line 2: unknown setting \"bux\""},
                      BadConfiguration{"NoEquals", "bus sim\n", "line 1: not of the form NAME = VALUE"},
                      BadConfiguration{"EmptyBus", "bus =\n", "line 1: bus names no bus"},
                      BadConfiguration{"NoBusNamed", "# bus = sim\n", "no bus to measure on"}),
    test::CaseName{});

} // namespace
} // namespace qvn
