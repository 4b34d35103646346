// The real binary where there is nothing yet: a directory without the
// station's files says how to make one, and the chart screens before any test
// say there are no results and go back to their menu.
#include "e2e/automatic_test_run.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

constexpr const char* NoStationFiles = "No station files here: run qvn-station init in this directory";

TEST(NewStation, ADirectoryWithoutStationFilesSaysSoOnScreenAndOnStandardError) {
    test::ScopedStationDirectory dir; // no init
    const auto run = test::runHeadless(dir.path(), "7");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, std::string(NoStationFiles) + "\n");
    EXPECT_EQ(run.out.find("pcxGetFilePalette"), std::string::npos) << run.out;
    const std::string screen = test::readFile(test::dumpPath(1, "txt"));
    EXPECT_NE(screen.find(NoStationFiles), std::string::npos) << screen;
    for (const char* left : {"events.log", "qvn-station.lock"})
        EXPECT_FALSE(fs::exists(dir.path() / left)) << left << " was left in a directory that is no station's";
}

struct BeforeAnyTest {
    const char* name;
    std::string keys;      // up to the screen that would show the test
    std::string backKeys;  // on the menu it came back to, ending the program
    const char* menuDump;  // what that menu's dump is
};

class NoResultsYet : public ::testing::TestWithParam<BeforeAnyTest> {};

TEST_P(NoResultsYet, SaysSoUntilAKeyAndGoesBackToItsMenu) {
    const BeforeAnyTest& c = GetParam();
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    const auto run = test::runHeadless(dir.path(), c.keys + " " + c.backKeys);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const size_t notice = test::keyCount(c.keys) + 1;
    const std::string screen = test::readFile(test::dumpPath(notice, "txt"));
    EXPECT_NE(screen.find("No test results yet"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Press a key to go on"), std::string::npos) << screen;
    EXPECT_TRUE(fs::exists(test::dumpPath(notice + 1, c.menuDump))) << "its menu came back";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NoResultsYet,
    ::testing::Values(BeforeAnyTest{"KeyFourOnTheMainMenu", "4", "7", "png"},
                      BeforeAnyTest{"FrequencyResponseView", "212", "9", "txt"},
                      BeforeAnyTest{"DropoutView", "242", "9", "txt"}),
    test::CaseName{});

} // namespace
} // namespace qvn
