// The real binary, headless: main-menu key 4 walks the six chart screens over
// a fixed set of working files, each screen dumped as it waits for its key.
#include "charts/chart_fixtures.h"
#include "chart_screens/chart_sequence.h"
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "charts/simulated_roll_files.h"
#include "e2e/station_run.h"
#include "platform/video/png_writer.h"
#include "platform/video/screen_dump.h"
#include "results/incomplete_test_mark.h"
#include "verdict/working_verdict.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// Prints go to the folder of prints, whatever CUPS the machine has.
const std::string NoCupsServer = "CUPS_SERVER=" + (fs::temp_directory_path() / "qvn-no-cups-here.sock").string();

// Used by every run here through withKeys: no window, a virtual clock, and a dump of each screen
// into the folder d of the station directory.
const std::vector<std::string> Headless = {"--display=headless", "--clock=virtual", "--dump=d"};

// Works on a copy, so one test's keys cannot end up in the shared list. Named keys stand in the
// same string as letters: "4Pc<Right>7" is five keys.
std::vector<std::string> withKeys(const std::string& keys) {
    auto args = Headless;
    args.push_back("--keys=" + keys);
    return args;
}

// The screen drawn in-process from the files in the directory, as the dump
// would hold it: with the verdict of those files by the limits there.
std::string pngOf(const ChartDescription& chart) {
    auto station = test::makeTestStation();
    // The verdict is passed by address from a judgement made inside the call. A temporary lives
    // until its full statement ends, so judging and drawing stay in one statement; a pointer kept
    // past it could dangle.
    test::drawFromWorkingFiles(*station, chart, &judgeWorkingTest(".").of(chart.measurement));
    writeFramebufferPng("expected.png", station->display().graphics);
    return test::readFile("expected.png");
}

// The same from the fixed fixture files.
std::string expectedPng(const ChartDescription& chart) {
    // Rewrites the working files in the directory before drawing. A test on other files, such as
    // the simulated ones, has to call pngOf directly, or its files would be replaced before they
    // are judged and drawn.
    test::writeChartFixtures();
    return pngOf(chart);
}

// Dumps count from 1 and the main menu is the first, so the chart with index i in
// chartSequenceScreens() is dump i + 2: index 0 gives d/0002.png, index 5 gives d/0007.png.
std::string dumpName(size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "d/%04zu.png", number);
    return name;
}

// Each chart's dump lists the texts drawn on it, and only those: the screen's text layer
// is what the terminal writes as characters.
TEST(ChartSequenceE2e, EachChartsDumpListsTheTextsDrawnOnIt) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    // Eight keys for eight screens: 4 leaves the menu, six times C steps through the charts, and 7
    // ends the program on the menu that follows.
    auto run = test::runStation(dir.path(), withKeys("4CCCCCC7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<ChartDescription> screens = chartSequenceScreens();
    for (size_t i = 0; i < screens.size(); ++i) {
        auto station = test::makeTestStation();
        test::drawFromWorkingFiles(*station, screens[i], &judgeWorkingTest(".").of(screens[i].measurement));
        // Swaps the last three characters, so d/0002.png becomes d/0002.texts: the text list has
        // the same number as the picture.
        std::string name = dumpName(i + 2);
        name.replace(name.size() - 3, 3, "texts");
        const std::string listed = test::readFile(name);
        EXPECT_EQ(listed, screenTextsAsLines(station->display().graphics.texts)) << screens[i].sources.title;
        // The space before and the line end after make the title the last thing on its line, so a
        // longer text that merely begins with the title does not count.
        EXPECT_NE(listed.find(" " + std::string(screens[i].sources.title) + "\n"), std::string::npos) << listed;
    }
    const std::string frequencyResponse = test::readFile("d/0002.texts");
    for (const char* text : {" DTE\n", " TM\n", " VSC\n", "  db Level | Freq\n", " MAST. TEST\n", "@12kHz", "@500Hz"})
        EXPECT_NE(frequencyResponse.find(text), std::string::npos) << text << "\n" << frequencyResponse;
}

TEST(ChartSequenceE2e, KeyFourShowsTheSixScreensAndCGoesBackToTheMainMenu) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    auto run = test::runStation(dir.path(), withKeys("4CCCCCC7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<ChartDescription> screens = chartSequenceScreens();
    for (size_t i = 0; i < screens.size(); ++i)
        EXPECT_EQ(test::readFile(dumpName(i + 2)), expectedPng(screens[i])) << screens[i].sources.title;
    EXPECT_EQ(test::readFile("d/0008.png"), test::readFile("d/0001.png")) << "the main menu again";
    EXPECT_FALSE(fs::exists("d/0009.png"));
}

TEST(ChartSequenceE2e, TheFilesOfASimulatedTestShowOnAllSixScreens) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeSimulatedTestFiles(1234, 977);
    auto run = test::runStation(dir.path(), withKeys("4CCCCCC7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<ChartDescription> screens = chartSequenceScreens();
    for (size_t i = 0; i < screens.size(); ++i) {
        EXPECT_EQ(test::readFile(dumpName(i + 2)), pngOf(screens[i])) << screens[i].sources.title;
        // With the variable set, the dumps are kept as simulated_1.png and so on. The EXPECT above
        // does not stop the loop, so a picture that differs is copied too. The directory must
        // exist already, or copy_file throws.
        if (const char* keep = std::getenv("QVN_CHART_PNG_DIR"))
            fs::copy_file(dumpName(i + 2), fs::path(keep) / ("simulated_" + std::to_string(i + 1) + ".png"),
                          fs::copy_options::overwrite_existing);
    }
}

TEST(ChartSequenceE2e, PPrintsAndACursorKeyOnALaterScreenReturnsToTheMainMenu) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    // P is pressed on chart 1, a small c on chart 2 and the cursor key on chart 3. These are dumps
    // 2, 3 and 4, so 0005 is the menu where 7 ends the run.
    auto run = test::runStation(dir.path(), withKeys("4Pc<Right>7"), {NoCupsServer});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::readFile("d/0004.png"), expectedPng(chartSequenceScreens()[2]));
    ASSERT_TRUE(fs::exists("prints")) << "P printed the first screen into the folder of prints";
    EXPECT_EQ(std::distance(fs::directory_iterator("prints"), fs::directory_iterator()), 1);
    EXPECT_EQ(test::readFile("d/0005.png"), test::readFile("d/0001.png")) << "the main menu again";
    EXPECT_FALSE(fs::exists("d/0006.png"));
}

TEST(ChartSequenceE2e, NSavesTheNewBaseSetAndTheMainMenuFollows) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    auto run = test::runStation(dir.path(), withKeys("4n7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first and the last file of the set are compared, which would show a save that stops
    // early.
    EXPECT_EQ(test::readFile("nb1.qvn"), test::readFile("frline.qvn"));
    EXPECT_EQ(test::readFile("nb14.qvn"), test::readFile("dptext.qvn"));
    EXPECT_EQ(test::readFile("d/0003.png"), test::readFile("d/0001.png"));
}

// The charts of an incomplete test say "TEST INCOMPLETE: NO RESULTS": N and W make no master of
// another run's files, and the event log says nothing was saved.
TEST(ChartSequenceE2e, NAndWOnAnIncompleteTestNeitherSaveNorLogASave) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    ASSERT_TRUE(markTestIncomplete("frhead.qvn"));
    // Holds 28 contents in loop order, nb1 to nb14 and then wb1 to wb14. The check after the run
    // counts through the same two loops with a running index, so both places must keep the same
    // order.
    std::vector<std::string> masters;
    for (const char* set : {"nb", "wb"})
        for (int n = 1; n <= 14; ++n) masters.push_back(test::readFile(set + std::to_string(n) + ".qvn"));
    // The second 4 opens the charts again, so that w is tried as well as N.
    auto run = test::runStation(dir.path(), withKeys("4N4w7"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(test::readFile("d/0002.texts").find(IncompleteTestText), std::string::npos);
    size_t at = 0;
    for (const char* set : {"nb", "wb"})
        for (int n = 1; n <= 14; ++n)
            EXPECT_EQ(test::readFile(set + std::to_string(n) + ".qvn"), masters[at++]) << set << n;
    const std::string events = test::readFile("events.log");
    EXPECT_EQ(events.find("master-set-saved"), std::string::npos) << events;
}

TEST(ChartSequenceE2e, AMissingValueFileEndsTheProgramWithStatusOne) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeChartFixtures();
    fs::remove("mxtext.qvn");
    // There is no 7 at the end: the missing file has to end the program, not a key.
    auto run = test::runStation(dir.path(), withKeys("4CC"));
    EXPECT_EQ(run.exitCode, 1) << run.err;
}

} // namespace
} // namespace qvn
