/*
 * Checks the screen on which a master set is chosen. Key 1 copies the "nb" files and key 2 the
 * "wb" files over the working masters, and the roll identification screen then follows at once.
 * Any other key tried here returns to the menu without copying. The targets are filled with known
 * old content first, so a file that was replaced can be told from one that was left alone.
 */
#include "shell/master_set_selection.h"

#include "platform/video/screen_dump.h"
#include "support/exit_code_of.h"
#include "support/expected_menus.h"
#include "support/master_set_files.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;
using test::MasterSetTargets;
using test::oldTargetContent;
using test::setFile;
using test::writeSetAndOldTargets;

const std::string TenEnters = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";

// Without keys the program ends with KeyScriptExhausted at the first wait for a key, which leaves
// the finished screen in place to be compared. Text and colour attributes are compared separately.
TEST(MasterSetSelection, DrawsTheScreenCellForCell) {
    test::ScopedStationDirectory dir;
    auto station = test::makeTestStation();
    EXPECT_EQ(test::exitCodeOf([&] { selectMasterSet(*station); }), test::KeyScriptExhausted);
    const auto e = test::expectedMasterSetSelection();
    EXPECT_EQ(test::screenText(*station), e.utf8());
    EXPECT_EQ(textScreenAttributesAsHex(station->display().text), e.attributesHex());
    EXPECT_EQ(station->console().screenStack().size(), 1);
}

// The keys after the 2 belong to the identification screen: ten Enters for its fields and b to
// leave it. Its outcome is what selectMasterSet returns, so ShowMenu here comes from that b.
TEST(MasterSetSelection, TwoMakesEveryTargetACopyOfItsWashBaseFileThenTheIdentificationFollows) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("wb");
    auto station = test::makeTestStation({.keys = "2" + TenEnters + "b"});
    EXPECT_EQ(selectMasterSet(*station), Outcome::ShowMenu);
    for (const auto& [number, target] : MasterSetTargets)
        EXPECT_EQ(test::readFile(target), test::readFile(setFile("wb", number))) << target;
    EXPECT_TRUE(station->keys().empty()) << "the roll identification took the rest of the keys";
}

// A missing source is no reason to stop: target 4 keeps its old content, the other targets are
// still replaced, and the identification screen still follows.
TEST(MasterSetSelection, AMissingNewBaseFileLeavesItsTargetAndTheOthersAreCopied) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("nb");
    fs::remove("nb4.qvn");
    auto station = test::makeTestStation({.keys = "1" + TenEnters + "b"});
    EXPECT_EQ(selectMasterSet(*station), Outcome::ShowMenu);
    for (const auto& [number, target] : MasterSetTargets) {
        if (number == 4)
            EXPECT_EQ(test::readFile(target), oldTargetContent(target));
        else
            EXPECT_EQ(test::readFile(target), test::readFile(setFile("nb", number))) << target;
    }
}

// Both sets are present, so a wrong copy from either would show. The extra x is bait: an
// identification screen would consume it, so one remaining key proves that none was opened. The
// directory is created anew for each key, which keeps the rounds independent.
TEST(MasterSetSelection, AnyOtherKeyCopiesNothingAndShowsTheMenu) {
    for (const char* key : {"3", "<Esc>", "n", "<Enter>"}) {
        test::ScopedStationDirectory dir;
        writeSetAndOldTargets("nb");
        writeSetAndOldTargets("wb");
        auto station = test::makeTestStation({.keys = key + std::string("x")});
        EXPECT_EQ(selectMasterSet(*station), Outcome::ShowMenu) << key;
        for (const auto& [number, target] : MasterSetTargets)
            EXPECT_EQ(test::readFile(target), oldTargetContent(target)) << key;
        EXPECT_EQ(station->keys().remaining().size(), 1u) << "no identification screen for " << key;
    }
}

} // namespace
} // namespace qvn
