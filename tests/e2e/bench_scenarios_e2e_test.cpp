// The real binary: whole automatic tests against simulator scenarios that
// reject the roll, fail a bus operation or fix the level reply.
#include "e2e/automatic_test_run.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace qvn {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* ScenarioFile = "bench.json";

// Joined in this order and searched for as one string, so the four lines must reach standard
// output consecutively, spaces and line ends included.
const char* const RejectTexts[] = {
    "                    This roll film is not testable!\n\n",
    "           If this roll has a tone on it, degause the roll twice.\n",
    "           Then, start the test from the beginning - again!  If this \n",
    "         message appears for a second time, this roll may not be testable.\n"};

long countOf(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }

// Gives each test its own initialised station directory; a failed initialisation in SetUp is fatal
// and keeps the test body from running.
class BenchScenario : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(test::initStation(dir.path()), 0); }

    test::StationRun runTest(const nlohmann::json& scenario) {
        // Written by relative name while the station is started in dir.path(), so this works only
        // while the test's current directory is that directory. The same holds for the capture
        // files the tests read and write.
        test::writeFile(ScenarioFile, scenario.dump());
        return test::runHeadless(dir.path(), test::automaticTestKeys() + "7", std::string("sim:") + ScenarioFile);
    }

    test::ScopedStationDirectory dir;
};

class RejectedRoll : public BenchScenario, public ::testing::WithParamInterface<int> {};

TEST_P(RejectedRoll, AStatusOtherThan41hAfterTheFrequencyResponseRejectsTheRoll) {
    // The braces build {"status": {"FRCP40HzLLW1O3SB": 64}} for 0x40: an object keyed by the
    // command whose status is replaced.
    const auto run = runTest({{"status", {{"FRCP40HzLLW1O3SB", GetParam()}}}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string texts;
    for (const char* text : RejectTexts) texts += text;
    EXPECT_NE(run.out.find(texts), std::string::npos) << run.out;
    // The transport stops and both are let go; then the program ends, no capture, no restart.
    EXPECT_EQ(test::from(test::operationsOf(run), "out 28 FRCP40HzLLW1O3SB"),
              (Lines{"out 28 FRCP40HzLLW1O3SB", "poll 28", "delay 2000", "out 4 B200000", "delay 2000",
                     "out 4 B000000", "delay 1000", "clear 4", "delay 2000", "local 4"}));
    EXPECT_FALSE(std::filesystem::exists("frgrax.qvn"));
}

// 41h is 40h and 01h together, so each value lacks one of the two bits. A check that looked at a
// single bit would accept one of these rolls.
INSTANTIATE_TEST_SUITE_P(Statuses, RejectedRoll, ::testing::Values(0x40, 0x01),
    [](const auto& info) { return "Status" + std::to_string(info.param); });

TEST_F(BenchScenario, AFailingBoardInitialisationEndsBeforeAnyDeviceIsAddressed) {
    // The additional pair of braces makes "failures" an array with one object in it; "nth" 1 picks
    // the first matching call.
    const auto run = runTest({{"failures", {{{"op", "gpibInitBoard"}, {"nth", 1}}}}});
    EXPECT_EQ(run.err.find("key script exhausted"), std::string::npos) << run.err;
    // The whole trace is compared, so a "remote" or "out" line after the failed initialisation
    // would break the equality.
    EXPECT_EQ(test::operationsOf(run), (Lines{"delay 3000", "start", "delay 1000", "init failed"}));
}

TEST_F(BenchScenario, AFailingStopCodeAfterTheRestEndsBeforeTheDropoutStep) {
    // The four steps before the rest send "B200000" twice each; the ninth is the stop after the rest.
    const auto run = runTest(
        {{"failures", {{{"op", "gpibOutput"}, {"addr", "4"}, {"data", "B200000"}, {"nth", 9}}}}});
    const Lines operations = test::operationsOf(run);
    ASSERT_FALSE(operations.empty());
    // Taking the last two lines shows both that the five-minute rest was completed and that
    // nothing was traced after the failed stop code.
    EXPECT_EQ(Lines(operations.end() - 2, operations.end()), (Lines{"delay 300000", "out 4 B200000 failed"}));
    EXPECT_EQ(countOf(operations, "out 28 DOW3SB"), 0);
    EXPECT_EQ(countOf(operations, "warmRestart"), 0);
}

// Only the first clear at address 4 fails. The test expects the failure to cost one step: its
// measurement command is never sent, while the later measurements and the restart each still
// happen exactly once.
TEST_F(BenchScenario, AFailingClearOfTheTransportEndsThatStepAndTheTestGoesOn) {
    // The reductions then read the third-harmonic capture of an earlier roll.
    const std::string earlierCapture = "\"-40.1\"\n\"-38.0\"\n";
    // Must be in place before the run: the skipped step writes no capture, so this text is what
    // remains under that name, and the last check compares it byte for byte.
    test::writeFile("nsgrax.qvn", earlierCapture);
    const auto run = runTest({{"failures", {{{"op", "gpibClear"}, {"addr", "4"}, {"nth", 1}}}}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Lines operations = test::operationsOf(run);
    // The third-harmonic step stops at its clear; the maximum-output step starts afresh.
    const Lines afterFailure = test::from(operations, "clear 4 failed");
    // Fatal on purpose, because the next check forms begin() + 3 and needs that many lines.
    ASSERT_GE(afterFailure.size(), 3u);
    EXPECT_EQ(Lines(afterFailure.begin(), afterFailure.begin() + 3),
              (Lines{"clear 4 failed", "delay 2000", "out 4 B200000"}));
    EXPECT_EQ(countOf(operations, "out 28 D3O4CP-10dBLLSB"), 0);
    EXPECT_EQ(countOf(afterFailure, "out 28 MLCP0dBLLCP1.0kHzSB"), 1);
    EXPECT_EQ(countOf(afterFailure, "out 28 DOW3SB"), 1);
    EXPECT_EQ(countOf(afterFailure, "warmRestart"), 1);
    EXPECT_EQ(test::readFile("nsgrax.qvn"), earlierCapture) << "no new third-harmonic capture";
}

// A bench reply to "BL" and the exact level command expected from it, number formatting included.
struct LevelCase {
    const char* reply;
    const char* levelCommand;
};

class LevelReply : public BenchScenario, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelReply, EveryLevelSetUpSendsTheReadingPlusSixDecibels) {
    const auto run = runTest({{"replies", {{"BL", GetParam().reply}}}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Six is one command for each level set-up of a full test, so a set-up that used another level
    // would lower the count.
    EXPECT_EQ(countOf(test::operationsOf(run), std::string("out 28 ") + GetParam().levelCommand), 6);
}

// With 6.0 added, -3.2 gives 2.8, 10 gives "16." and 0 gives "6.", so whole numbers keep their
// decimal point. The sum 0.05 is expected in exponent form with three exponent digits, "5.e-002".
INSTANTIATE_TEST_SUITE_P(Replies, LevelReply,
                         ::testing::Values(LevelCase{"LT,+0.0,-3.2dBm", "AT2.8dB"}, LevelCase{"LT,+0.0,10dBm", "AT16.dB"},
                                           LevelCase{"LT,+0.0,0dBm", "AT6.dB"},
                                           // -5.95 + 6.0: a level of 0.05
                                           LevelCase{"LT,+0.0,-5.95dBm", "AT5.e-002dB"}),
    [](const auto& info) { return test::numberedCaseName(info.index, info.param.reply); });

} // namespace
} // namespace qvn
