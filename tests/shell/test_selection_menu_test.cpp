/*
 * Drives selectTestMenu with scripted keys and checks the screen left on show, the outcome
 * returned or the exit code, and the files written. A script that runs dry while a menu waits for
 * a key ends the call with KeyScriptExhausted, so a test that wants to inspect a menu lets its
 * keys end there. A test that wants an outcome adds a key that makes the function return. Tests
 * that reach a measurement run use a BenchStation, which has a bus behind it.
 */
#include "shell/test_selection_menu.h"

#include "instrument/bench_station.h"
#include "platform/video/screen_dump.h"
#include "support/exit_code_of.h"
#include "support/expected_identification_screen.h"
#include "support/expected_menus.h"
#include "support/test_station.h"
#include "support/type_keys.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

// Steps through the identification with nothing typed. The ten empty entries come back as the ten
// bare line ends that the header file checks expect.
const std::string TenEnters = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";

class TestSelectionMenu : public testing::Test {
  protected:
    // Pins the time zone so that local times do not vary with the machine; the last argument
    // overwrites a value already set.
    void SetUp() override { setenv("TZ", "UTC", 1); }
    // The tests name their files relative to this directory. A new fixture is built for each test,
    // so the directory is set up anew as well.
    test::ScopedStationDirectory dir;
};

// Runs the menus until the script is used up, leaving the screen on show.
std::unique_ptr<Station> runUntilTheKeysAreUsedUp(const std::string& keys) {
    auto station = test::makeTestStation({.keys = keys});
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(test::exitCodeOf([&] { selectTestMenu(*station); }), test::KeyScriptExhausted);
    return station;
}

void expectScreen(const Station& station, const test::ExpectedScreen& expected) {
    EXPECT_EQ(test::screenText(station), expected.utf8());
    // Compared apart from the text, so right characters in wrong colours still fail.
    EXPECT_EQ(textScreenAttributesAsHex(station.display().text), expected.attributesHex());
}

TEST_F(TestSelectionMenu, DrawsTheSelectionMenuCellForCell) {
    auto station = runUntilTheKeysAreUsedUp("");
    expectScreen(*station, test::expectedSelectionMenu());
    // One screen is saved while the selection menu is up. The count is 0 again once a key has left
    // it, as the next tests check.
    EXPECT_EQ(station->console().screenStack().size(), 1);
}

TEST_F(TestSelectionMenu, KeysOneToFourOpenTheTestMenuOfTheirMeasurement) {
    const std::pair<const char*, TestKind> cases[] = {{"1", TestKind::FrequencyResponse},
                                                      {"2", TestKind::ThirdHarmonic},
                                                      {"3", TestKind::SpectralNoise},
                                                      {"4", TestKind::Dropout}};
    for (const auto& [key, kind] : cases) {
        SCOPED_TRACE(key);
        auto station = runUntilTheKeysAreUsedUp(key);
        expectScreen(*station, test::expectedTestMenu(kind));
        EXPECT_EQ(station->console().screenStack().size(), 0);
    }
}

TEST_F(TestSelectionMenu, KeysNotOnTheMenuShowTheMainMenuAndNineEndsTheProgram) {
    for (const char* key : {"8", "0", "5", "<Enter>", "<Esc>", "<Up>", "<Down>", "<Left>", "<Right>", "x"}) {
        auto station = test::makeTestStation({.keys = key});
        EXPECT_EQ(selectTestMenu(*station), Outcome::ShowMenu) << key;
        EXPECT_EQ(station->console().screenStack().size(), 0) << key;
    }
    auto station = test::makeTestStation({.keys = "9"});
    // Nine does not return an outcome to the caller; it exits with code 0.
    EXPECT_EQ(test::exitCodeOf([&] { selectTestMenu(*station); }), 0);
}

TEST_F(TestSelectionMenu, TestMenuThreeGoesBackToTheSelectionMenuAndOtherKeysToTheMainMenu) {
    // "2" opens a test menu and "3" leaves it, so the script runs dry with the selection menu on
    // show again.
    expectScreen(*runUntilTheKeysAreUsedUp("23"), test::expectedSelectionMenu());
    for (const char* key : {"4", "5", "9", "0", "<Enter>", "<Esc>", "<Up>"}) {
        auto station = test::makeTestStation({.keys = std::string("1") + key});
        EXPECT_EQ(selectTestMenu(*station), Outcome::ShowMenu) << key;
    }
}

TEST_F(TestSelectionMenu, TestMenuOneOpensTheIdentificationAndTheRunLeadsBackToTheSelectionMenu) {
    test::BenchStation station(test::fixedRepliesScenario());
    // The first "1" picks the frequency response, the second the identification; "s" then starts
    // the run.
    test::typeKeys(*station, "11" + TenEnters + "s");
    EXPECT_EQ(test::exitCodeOf([&] { selectTestMenu(*station); }), test::KeyScriptExhausted);
    expectScreen(*station, test::expectedSelectionMenu());
    EXPECT_EQ(test::readFile("frhd.qvn"), "Ja02/80\n02:03\n" + std::string(10, '\n'));
    EXPECT_TRUE(std::filesystem::exists("frsgrax.qvn"));
}

TEST_F(TestSelectionMenu, ARunThatStopsEndsTheWorkflowWithItsOutcome) {
    test::BenchStation station(test::BusThatCannotStart);
    test::typeKeys(*station, "41" + TenEnters + "s");
    EXPECT_EQ(selectTestMenu(*station), Outcome::EndProgram);
    // The header is written even though the run ends the program, so the identification is saved
    // before the run's outcome is known.
    EXPECT_EQ(test::readFile("dphd.qvn"), "Ja02/80\n02:03\n" + std::string(10, '\n'));
}

TEST_F(TestSelectionMenu, TestMenuTwoShowsTheComparisonViewAndLeadsBackToTheSelectionMenu) {
    for (const char* name : {"frhd.qvn", "frmhd.qvn"})
        test::writeFile(name, "Ja02/80\n02:03\n" + std::string(10, '\n'));
    // The comparison gets two sets of files, each with a header and a data file; these data files
    // hold just sixteen empty lines.
    for (const char* name : {"frdat.qvn", "frmast.qvn"})
        test::writeFile(name, std::string(16, '\n'));
    auto station = runUntilTheKeysAreUsedUp("12x");
    expectScreen(*station, test::expectedSelectionMenu());
    // Leaving the view with "x" must also put the display back into text mode.
    EXPECT_FALSE(station->display().inGraphics());
}

TEST_F(TestSelectionMenu, BOnTheIdentificationShowsTheMainMenu) {
    auto station = test::makeTestStation({.keys = "21" + TenEnters + "b"});
    EXPECT_EQ(selectTestMenu(*station), Outcome::ShowMenu);
    // "b" comes after the ten entries, yet no header may have been written.
    EXPECT_FALSE(std::filesystem::exists("thdhd.qvn"));
}

} // namespace
} // namespace qvn
