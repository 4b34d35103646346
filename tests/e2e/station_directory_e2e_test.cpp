// A station directory of its own: --station-dir (or QVN_STATION_DIR) names where
// the station works, whatever directory it is started from; init makes it.
#include "e2e/station_run.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// The trace is named absolutely: relative paths of the other options are taken in the station directory.
std::vector<std::string> menuRun(const fs::path& caller, const std::string& keys) {
    // No station directory is named here, so each test adds the option or the environment variable
    // it is about. The keys must include the one that ends the program.
    return {"--display=headless", "--clock=virtual", "--bus=sim", "--keys=" + keys,
            "--trace=" + (caller / "trace.jsonl").string()};
}

// A plain text search that relies on JSON written without blanks after the colon. The closing
// quote makes the whole name count: "warm" does not find warmRestart.
bool traced(const test::StationRun& run, const std::string& op) {
    for (const auto& line : run.traceLines)
        if (line.find("\"op\":\"" + op + "\"") != std::string::npos) return true;
    return false;
}

TEST(StationDirectory, InitMakesTheNamedDirectoryAndTheStationRunsThereFromElsewhere) {
    test::ScopedStationDirectory caller;
    // A relative name is taken from the directory the program is started in. Neither plant nor
    // line1 exists yet, so init has to make both levels.
    const test::StationRun init = test::runStation(caller.path(), {"init", "--station-dir=plant/line1"});
    ASSERT_EQ(init.exitCode, 0) << init.err;
    const fs::path station = caller.path() / "plant/line1";
    EXPECT_TRUE(fs::exists(station / "Main.pcx"));
    EXPECT_TRUE(fs::exists(station / "oxfile"));
    EXPECT_FALSE(fs::exists(caller.path() / "Main.pcx")) << "init wrote into the directory it was started in";

    fs::create_directory(caller.path() / "elsewhere");
    // The station is named absolutely because this run starts in elsewhere, from where plant/line1
    // would lead to another place.
    auto args = menuRun(caller.path(), "7");
    args.push_back("--station-dir=" + station.string());
    const test::StationRun run = test::runStation(caller.path() / "elsewhere", args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "a picture or file was missing";
    // The trace was directed to the caller's directory, so only the two output files may turn up
    // here.
    for (const auto& entry : fs::directory_iterator(caller.path() / "elsewhere")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "stdout.txt" || name == "stderr.txt") << name << " was written where the station started";
    }
}

// Two prepared directories show which one a run worked in: the header of a whole test appears in
// that one alone.
TEST(StationDirectory, TheEnvironmentNamesItAndTheOptionWins) {
    test::ScopedStationDirectory caller;
    ASSERT_EQ(test::runStation(caller.path(), {"init", "--station-dir=line1"}).exitCode, 0);
    ASSERT_EQ(test::runStation(caller.path(), {"init", "--station-dir=line2"}).exitCode, 0);
    const fs::path line1 = caller.path() / "line1", line2 = caller.path() / "line2";
    // 9 opens the whole test, the fields follow, s starts it, and 7 ends the program from the main
    // menu afterwards.
    const std::string wholeTest = "9OX-11<Enter>PT<Enter><Enter><Enter><Enter><Enter><Enter><Enter>R7<Enter>Eve<Enter>s7";

    // A whole test leaves its header in the directory the station worked in.
    const test::StationRun fromEnvironment =
        test::runStation(caller.path(), menuRun(caller.path(), wholeTest), {"QVN_STATION_DIR=" + line1.string()});
    EXPECT_EQ(fromEnvironment.exitCode, 0) << fromEnvironment.err;
    EXPECT_TRUE(fs::exists(line1 / "frhead.qvn"));
    // line2 must still be without a header at this point, or finding one there after the second
    // run would prove nothing.
    EXPECT_FALSE(fs::exists(line2 / "frhead.qvn"));

    auto args = menuRun(caller.path(), wholeTest);
    args.push_back("--station-dir=" + line2.string());
    // Both names are given and disagree. line1 already holds a header from the first run, so only
    // line2 can show where this run worked.
    const test::StationRun fromOption = test::runStation(caller.path(), args, {"QVN_STATION_DIR=" + line1.string()});
    EXPECT_EQ(fromOption.exitCode, 0) << fromOption.err;
    EXPECT_TRUE(fs::exists(line2 / "frhead.qvn"));
    EXPECT_FALSE(fs::exists(caller.path() / "frhead.qvn"));
}

// The restarted program gets the same relative name. If it were taken from inside line1, it would
// point to line1/line1, which does not exist.
TEST(StationDirectory, AWarmRestartStaysInARelativelyNamedDirectory) {
    test::ScopedStationDirectory caller;
    ASSERT_EQ(test::runStation(caller.path(), {"init", "--station-dir=line1"}).exitCode, 0);
    // 6 restarts the station and 7 ends the restarted one.
    auto args = menuRun(caller.path(), "67");
    args.push_back("--station-dir=line1");
    const test::StationRun run = test::runStation(caller.path(), args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // An exit code of 0 alone would not show that a restart took place.
    EXPECT_TRUE(traced(run, "warmRestart")) << run.err;
}

TEST(StationDirectory, ADirectoryThatIsNotThereIsRefusedWithItsName) {
    test::ScopedStationDirectory caller;
    // init is deliberately not run, so the named directory is missing when the station starts.
    auto args = menuRun(caller.path(), "7");
    args.push_back("--station-dir=no/such/line");
    const test::StationRun run = test::runStation(caller.path(), args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot use the station directory no/such/line"), std::string::npos) << run.err;
    // Looks for the topmost folder of the path, so even a partly created path is noticed.
    EXPECT_FALSE(fs::exists(caller.path() / "no"));
}

TEST(ProgramVersion, VersionPrintsTheProgramsVersionAndEnds) {
    test::ScopedStationDirectory dir;
    const test::StationRun run = test::runStation(dir.path(), {"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // rfind with position 0 matches only at the start of the output. The major version is fixed at
    // 1 and the rest is left open.
    EXPECT_EQ(run.out.rfind("qvn-station 1.", 0), 0u) << run.out;
    // Exactly one newline, so nothing else is printed beside the version line.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_FALSE(fs::exists(dir.path() / "oxfile")) << "--version started the station";
}

} // namespace
} // namespace qvn
