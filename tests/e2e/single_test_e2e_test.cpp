// The real binary, headless on the simulated bench: single tests from main-menu
// key 2, their bus operations, their working files, and the comparison kept
// with M on the frequency-response view.
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "chart_screens/single_test_view.h"
#include "e2e/automatic_test_run.h"
#include "instrument/bench_station.h"
#include "platform/video/png_writer.h"
#include "verdict/working_verdict.h"
#include "support/cups_test_server.h"
#include "support/expected_menus.h"
#include "support/test_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

namespace fs = std::filesystem;
using test::operator+;
using Lines = std::vector<std::string>;

constexpr const char* FixedBench = "sim:fixed.json";
// Key 9 on the selection menu ends the program with code 0.
constexpr const char* EndOnSelectionMenu = "9";

// From the main menu: 2, the kind's key, 1, the fields and s.
std::string singleTestKeys(const char* kindKey, const test::RollFields& roll = {}) {
    // For kind key 1 this is 211, then the roll's fields, then s; callers add the keys that follow
    // the run.
    return std::string("2") + kindKey + "1" + test::fieldKeys(roll) + "s";
}

// Counts newline characters, so a last line without one is left out: a file holding "a\nb" counts
// as 1.
size_t lineCount(const std::string& name) {
    const std::string text = test::readFile(name);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The last level command sent to the test set before `command`.
std::string levelCommandBefore(const Lines& operations, const std::string& command) {
    // Keeps the newest level command while walking the test set's commands in order. With AT10dB,
    // AT4.8dB, AT10dB and then the command sought, the result is AT4.8dB, because AT10dB never
    // replaces the level kept.
    std::string level;
    for (const std::string& text : test::sentTo(operations, "28")) {
        if (text == command) return level;
        if (text.starts_with("AT") && text != "AT10dB") level = text;
    }
    // The command was never sent. No LevelCase expects an empty string, so a run without the
    // measurement fails the comparison.
    return "";
}

void expectSelectionMenu(size_t dump) {
    EXPECT_EQ(test::readFile(test::dumpPath(dump, "txt")), test::expectedSelectionMenu().utf8()) << "dump " << dump;
}

class SingleTestRun : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test works in a directory
    // that init did not finish.
    void SetUp() override {
        ASSERT_EQ(test::initStation(dir.path()), 0);
        test::writeFile("fixed.json", test::fixedRepliesScenario());
    }

    test::ScopedNoCups noCups; // init chooses the prints folder
    // Built after noCups and destroyed before it, so noCups is in force when SetUp runs init and
    // for as long as the directory exists.
    test::ScopedStationDirectory dir;
};

TEST_F(SingleTestRun, AFrequencyResponseRunsItsOperationsInOrderAndTheSelectionMenuFollows) {
    const std::string keys = singleTestKeys("1");
    const auto run = test::runHeadless(dir.path(), keys + EndOnSelectionMenu, FixedBench);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // After the start picture, only the run touches the bus.
    const Lines expected =
        Lines{"delay 3000", "start", "delay 1000", "init", "delay 1000", "remote 4", "delay 2000", "out 4 B100100",
              "delay 2000", "out 4 B000000"} +
        test::levelSetUpLines("AT2.8dB") +
        Lines{"out 28 FRCP40HzLLW1O3SB", "poll 28", "delay 1000", "out 28 BLCP20KHZ", "delay 1000", "enter 28 1515",
              "delay 2000", "out 4 B200000", "delay 2000", "out 4 B000000", "delay 1000", "clear 4", "delay 2000",
              "local 4", "delay 2000", "local 28"};
    // Equality of the whole list: a missing, extra or swapped operation fails, and so does a
    // changed delay.
    EXPECT_EQ(test::operationsOf(run), expected);
    EXPECT_EQ(test::readFile("frsgrax.qvn"), test::fixedReply("BLCP20KHZ"));
    for (const char* name : {"grafstst.qvn", "frnd.qvn", "frmain.qvn", "frdat.qvn"})
        EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_FALSE(fs::exists("frgrax.qvn")) << "the automatic test's capture is not touched";
    // Dump 1 is the screen before the first key, so the screen reached by n keys is dump n + 1.
    // The other dump numbers here follow the same count.
    expectSelectionMenu(test::keyCount(keys) + 1);
}

// keys is the whole input, with the key that ends the program: 9 on the selection menu after a
// single run, 7 after the full sequence.
struct LevelCase {
    const char* name;
    std::string keys;
    const char* levelCommand; // before the spectral-noise measurement
};

class SpectralNoiseLevel : public SingleTestRun, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SpectralNoiseLevel, TheLevelReadingOfMinus3Point2GetsTheRunsOffset) {
    const auto run = test::runHeadless(dir.path(), GetParam().keys, FixedBench);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The bench gives both cases the same replies, yet the level set differs by 2.0 dB: AT4.8dB
    // for a single run against AT2.8dB within the full sequence.
    EXPECT_EQ(levelCommandBefore(test::operationsOf(run), "NSLTF3W3CP20HZLLSB"), GetParam().levelCommand);
}

INSTANTIATE_TEST_SUITE_P(Runs, SpectralNoiseLevel,
                         ::testing::Values(LevelCase{"SingleRun", singleTestKeys("3") + "9", "AT4.8dB"},
                                           LevelCase{"FullSequence", test::automaticTestKeys() + "7", "AT2.8dB"}), test::CaseName{});

// One kind's key with the exact number of lines each of its files must have; for key 2 that is 31,
// 31 and 12.
struct SingleFiles {
    const char* kindKey;
    std::vector<std::pair<const char*, size_t>> lines;
};

class SingleTestFiles : public SingleTestRun, public ::testing::WithParamInterface<SingleFiles> {};

TEST_P(SingleTestFiles, ARunOnAPlausibleRollLeavesItsFilesWithTheLinesOfTheirLayout) {
    const auto run = test::runHeadless(dir.path(), singleTestKeys(GetParam().kindKey) + EndOnSelectionMenu);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const auto& [name, lines] : GetParam().lines) {
        ASSERT_TRUE(fs::exists(name)) << name;
        EXPECT_EQ(lineCount(name), lines) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SingleTestFiles,
    ::testing::Values(SingleFiles{"1", {{"grafstst.qvn", 101}, {"frmain.qvn", 101}, {"frdat.qvn", 16}, {"frhd.qvn", 12}}},
                      SingleFiles{"2", {{"thdline.qvn", 31}, {"thdtext.qvn", 31}, {"thdhd.qvn", 12}}},
                      SingleFiles{"3", {{"snsline.qvn", 31}, {"snstext.qvn", 31}, {"snhd.qvn", 12}}},
                      SingleFiles{"4", {{"dpsline.qvn", 27}, {"dpstext.qvn", 27}, {"dphd.qvn", 12}}}),
    [](const auto& info) { return "Key" + std::string(info.param.kindKey); });

// The view as drawn in-process from the files now in the directory, with their verdict.
std::string frequencyResponseViewPng() {
    // Works from the current files, so it must be called before another run or test step changes
    // them.
    auto station = test::makeTestStation();
    const MeasurementVerdict verdict = test::workingVerdictOf(*singleTestViewChart(TestKind::FrequencyResponse));
    test::drawFromWorkingFiles(*station, *singleTestViewChart(TestKind::FrequencyResponse), &verdict);
    writeFramebufferPng("expected.png", station->display().graphics);
    return test::readFile("expected.png");
}

TEST_F(SingleTestRun, MOnTheViewKeepsTheTestAsTheComparisonOfTheNextTest) {
    test::RollFields first;
    first.rollNumber = "01";
    first.operatorName = "Ann";
    // The test, 1 2 opens its view, M keeps it.
    auto run = test::runHeadless(dir.path(), singleTestKeys("1", first) + "12M" + EndOnSelectionMenu);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Taken before the second run, which writes its own figures to the same names.
    const auto earlier = test::filesNamed({"frmain.qvn", "frdat.qvn", "frhd.qvn"});

    test::RollFields second;
    second.rollNumber = "02";
    second.operatorName = "Bob";
    const std::string keys = singleTestKeys("1", second) + "12";
    run = test::runHeadless(dir.path(), keys + "C" + EndOnSelectionMenu);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without this difference the check below could not tell the first test's files from copies of
    // the second's.
    ASSERT_NE(test::readFile("frmain.qvn"), earlier.at("frmain.qvn")) << "the new test measured another roll";
    // The second run presses no M, so these files must still be the ones the first run kept.
    EXPECT_EQ(test::filesNamed({"frcomp.qvn", "frmast.qvn", "frmhd.qvn"}),
              (std::map<std::string, std::string>{{"frcomp.qvn", earlier.at("frmain.qvn")},
                                                  {"frmast.qvn", earlier.at("frdat.qvn")},
                                                  {"frmhd.qvn", earlier.at("frhd.qvn")}}));
    // The view waits for C with the earlier test as its comparison curve and columns.
    const size_t view = test::keyCount(keys) + 1;
    EXPECT_EQ(test::readFile(test::dumpPath(view, "png")), frequencyResponseViewPng());
    expectSelectionMenu(view + 1);
}

TEST_F(SingleTestRun, POnTheViewPrintsItAndTheSelectionMenuFollows) {
    const std::string keys = singleTestKeys("1") + "12";
    const auto run = test::runHeadless(dir.path(), keys + "P" + EndOnSelectionMenu);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // An assertion, because directory_iterator throws on a directory that does not exist.
    ASSERT_TRUE(fs::exists("prints"));
    EXPECT_EQ(std::distance(fs::directory_iterator("prints"), fs::directory_iterator{}), 1);
    // The view is dump n + 1 for n keys; P is one key more and waits for nothing, so the menu is n
    // + 2.
    expectSelectionMenu(test::keyCount(keys) + 2);
}

TEST_F(SingleTestRun, AFailedPrintFromTheViewStaysOnScreenUntilAKey) {
    fs::remove("gxPrint.GXL");
    const std::string keys = singleTestKeys("1") + "12";
    // The blank after P is the key that dismisses the message: view n + 1, message n + 2, menu n +
    // 3.
    const auto run = test::runHeadless(dir.path(), keys + "P " + EndOnSelectionMenu);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string kept = test::readFile(test::dumpPath(test::keyCount(keys) + 2, "txt"));
    EXPECT_NE(kept.find("Error: gxOpenLib "), std::string::npos) << kept;
    EXPECT_NE(kept.find("Press a key to go on"), std::string::npos) << kept;
    expectSelectionMenu(test::keyCount(keys) + 3);
}

} // namespace
} // namespace qvn
