// The real binary, headless on the virtual clock: start picture, main menu,
// exit paths and the warm restart.
#include "e2e/station_run.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// Starts the station with short key scripts and judges it from outside by exit code, printed text,
// trace and numbered dumps. Most tests add their keys to the shared headless arguments, run the
// binary and turn the trace lines into JSON to check the order and times of operations. Dumps
// count the screens that waited for a key, so the absence of the next number shows that the
// program went no further. The codes expected are 0 for a normal end, 2 for a bad option and 3 for
// a script that runs out of keys.
std::vector<nlohmann::json> parse(const std::vector<std::string>& lines) {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines) out.push_back(nlohmann::json::parse(l));
    return out;
}

const std::vector<std::string> headless = {"--display=headless", "--clock=virtual", "--dump=d"};

// The arguments are copied, so adding the keys leaves the shared list unchanged for the next test.
std::vector<std::string> with(std::vector<std::string> args, const std::string& keys) {
    args.push_back("--keys=" + keys);
    return args;
}

TEST(MainMenuRun, OtherKeyShowsTheMenuAgainAndSevenExitsZero) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    // Key x is no menu choice and brings up the menu a second time; 7 then ends the program. That
    // makes two dumps, and a third would mean that 7 was not taken as the end.
    auto run = test::runStation(dir.path(), with(headless, "x7"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto trace = parse(run.traceLines);
    ASSERT_FALSE(trace.empty());
    // The first operation is the start picture's wait of 3000 ms, before any key is read.
    EXPECT_EQ(trace[0]["op"], "delayMs");
    EXPECT_EQ(trace[0]["ms"], 3000);
    EXPECT_TRUE(fs::exists("d/0001.png"));
    EXPECT_TRUE(fs::exists("d/0002.png"));
    EXPECT_FALSE(fs::exists("d/0003.png"));
    // The bytes of both pictures must agree: the unknown key may leave no trace on the menu.
    EXPECT_EQ(test::readFile("d/0001.png"), test::readFile("d/0002.png"));
}

TEST(MainMenuRun, EightEndsTheProgram) {
    test::ScopedStationDirectory dir;
    auto run = test::runStation(dir.path(), with(headless, "8"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(MainMenuRun, SixRestartsAndTheRestartedProgramReadsTheRestOfTheScript) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    // The first program reads 6 and restarts; 7 must be handed on, or the second program would
    // find no key and end with code 3.
    auto run = test::runStation(dir.path(), with(headless, "67"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto trace = parse(run.traceLines);
    std::vector<std::string> ops;
    for (const auto& line : trace) ops.push_back(line["op"]);
    EXPECT_EQ(ops, (std::vector<std::string>{"delayMs", "warmRestart", "delayMs"}));
    // The first picture moves the clock from 0 to 3000 ms, so the second picture's wait begins at
    // 3000. A clock that started afresh would show 0.
    EXPECT_EQ(trace[2]["t"], 3000) << "the clock carries on across the restart";
    EXPECT_TRUE(fs::exists("d/0002.png")) << "dump numbering continues";
    EXPECT_FALSE(fs::exists("d/0003.png"));
}

// The keys left travel in a file: 200,000 of them are more than one argument
// may hold, and the restart must not fail on them.
TEST(MainMenuRun, RestartCarriesALongScriptWhole) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    // The restarted program ends on its first key; the rest only has to arrive.
    std::string keys = "67";
    for (int i = 0; i < 200000; ++i) keys += "x";
    // The script is too long for the first start's command line as well, so it goes in by file.
    test::writeFile("keys.txt", keys);
    auto run = test::runStation(dir.path(), {"--display=headless", "--clock=virtual", "--keys-file=keys.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    auto trace = parse(run.traceLines);
    // The checks below index entries 1 and 2, so a shorter trace must stop the test here.
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace[1]["op"], "warmRestart");
    EXPECT_EQ(trace[2]["op"], "delayMs") << "the restarted program started";
}

// With no keys left the restarted program gets none: nothing of its own
// command line may be read as keys.
TEST(MainMenuRun, RestartWithNoKeysLeftWaitsForTheOperator) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    auto run = test::runStation(dir.path(), with(headless, "6"));
    // Code 3 comes from the restarted program, which shows its menu and then finds the script
    // empty. The three operations below prove that it got that far.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    auto trace = parse(run.traceLines);
    std::vector<std::string> ops;
    for (const auto& line : trace) ops.push_back(line["op"]);
    EXPECT_EQ(ops, (std::vector<std::string>{"delayMs", "warmRestart", "delayMs"}));
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[2]["t"], 3000) << "the clock carries on across the restart";
    EXPECT_FALSE(fs::exists("d/0003.png")) << "no key was read after the restart";
}

TEST(MainMenuRun, ExhaustedScriptEndsWithCodeThree) {
    test::ScopedStationDirectory dir;
    // The x is used up by the first menu, so the second has no key to read and must end with a
    // reason instead of waiting for ever.
    auto run = test::runStation(dir.path(), with(headless, "x"));
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("key script exhausted"), std::string::npos);
}

TEST(MainMenuRun, MissingMenuPicturePrintsTheKitMessagesAndStillReadsTheKey) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    // The picture is taken away after init, so that init cannot put it back before the run.
    fs::remove("Main.pcx");
    auto run = test::runStation(dir.path(), with(headless, "7"));
    EXPECT_EQ(run.exitCode, 0);
    // Only the start of each message is checked, leaving the reason after the colon open. Exit
    // code 0 shows that the menu still took the 7.
    EXPECT_NE(run.out.find("pcxGetFilePalette error: "), std::string::npos);
    EXPECT_NE(run.out.find("pcxFileDisplay error: "), std::string::npos);
}

TEST(MainMenuRun, BadOptionsAreExplained) {
    test::ScopedStationDirectory dir;
    // The 7 is there so that a program that ignored the bad clock would end with 0 and fail the
    // check for code 2.
    auto run = test::runStation(dir.path(), {"--display=headless", "--clock=sometimes", "--keys=7"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown clock"), std::string::npos);
}

} // namespace
} // namespace qvn
