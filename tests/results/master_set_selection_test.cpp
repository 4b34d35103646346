/*
 * Drives the master set screen with scripted keys and checks what it draws, which files it copies
 * and what it runs next. Keys 1 and 2 copy the nb or wb set onto the fourteen targets and lead on
 * to the roll identification; the other keys tried copy nothing and return at once. A run without
 * keys stops at the first wait, which leaves the drawn screen to be examined.
 */
#include "results/master_set_selection.h"

#include "platform/video/screen_dump.h"
#include "support/exit_code_of.h"
#include "support/expected_menus.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// Keys for the roll identification that follows a copy; the scripts put b after them.
const std::string TenEnters = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";

// Set number k and the working master it is copied onto, in copy order.
const std::vector<std::pair<int, std::string>> Targets = {
    {1, "frline2.qvn"},  {2, "master.qvn"},   {3, "frmhead.qvn"},  {4, "frmnodat.qvn"}, {5, "nsline2.qvn"},
    {6, "nsmtext.qvn"},  {7, "mxline2.qvn"},  {8, "mxmtext.qvn"},  {9, "snline2.qvn"},  {10, "snmtext.qvn"},
    {11, "flline2.qvn"}, {12, "flmtext.qvn"}, {13, "dpline2.qvn"}, {14, "dpmtext.qvn"},
};

std::string setFile(const char* prefix, int number) {
    return prefix + std::to_string(number) + ".qvn";
}

// Every set file holds its own name; every old target is longer than any source.
void writeSetAndOldTargets(const char* prefix) {
    // The number in the name makes each source different, so a copy from the wrong set file shows.
    // The 300 extra characters of the old target would show if it were overwritten without being
    // shortened.
    for (const auto& [number, target] : Targets) {
        test::writeFile(setFile(prefix, number), setFile(prefix, number) + "\r\ncontent\n");
        test::writeFile(target, "old " + target + std::string(300, '#'));
    }
}

TEST(MasterSetSelection, DrawsTheScreenCellForCell) {
    test::ScopedStationDirectory dir;
    auto station = test::makeTestStation();
    // No keys are scripted, so the selection ends with KeyScriptExhausted once it asks for one.
    EXPECT_EQ(test::exitCodeOf([&] { selectMasterSet(*station); }), test::KeyScriptExhausted);
    const auto e = test::expectedMasterSetSelection();
    EXPECT_EQ(test::screenText(*station), e.utf8());
    EXPECT_EQ(textScreenAttributesAsHex(station->display().text), e.attributesHex());
    EXPECT_EQ(station->console().screenStack().size(), 1);
}

TEST(MasterSetSelection, TwoMakesEveryTargetACopyOfItsWashBaseFileThenTheIdentificationFollows) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("wb");
    auto station = test::makeTestStation({.keys = "2" + TenEnters + "b"});
    EXPECT_EQ(selectMasterSet(*station), Outcome::ShowMenu);
    for (const auto& [number, target] : Targets)
        EXPECT_EQ(test::readFile(target), test::readFile(setFile("wb", number))) << target;
    EXPECT_TRUE(station->keys().empty()) << "the roll identification took the rest of the keys";
}

TEST(MasterSetSelection, AMissingNewBaseFileLeavesItsTargetAndTheOthersAreCopied) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("nb");
    fs::remove("nb4.qvn");
    auto station = test::makeTestStation({.keys = "1" + TenEnters + "b"});
    EXPECT_EQ(selectMasterSet(*station), Outcome::ShowMenu);
    for (const auto& [number, target] : Targets) {
        // Number 4 is frmnodat.qvn, whose source was removed; the ten targets after it must still
        // be copied.
        if (number == 4)
            EXPECT_EQ(test::readFile(target), "old " + target + std::string(300, '#'));
        else
            EXPECT_EQ(test::readFile(target), test::readFile(setFile("nb", number))) << target;
    }
}

TEST(MasterSetSelection, AnyOtherKeyCopiesNothingAndShowsTheMenu) {
    for (const char* key : {"3", "<Esc>", "n", "<Enter>"}) {
        // Made anew for each key, so no files carry over from the previous round.
        test::ScopedStationDirectory dir;
        writeSetAndOldTargets("nb");
        writeSetAndOldTargets("wb");
        // The x is a spare key: it must be left over, as the identification would have taken it.
        auto station = test::makeTestStation({.keys = key + std::string("x")});
        EXPECT_EQ(selectMasterSet(*station), Outcome::ShowMenu) << key;
        for (const auto& [number, target] : Targets)
            EXPECT_EQ(test::readFile(target), "old " + target + std::string(300, '#')) << key;
        EXPECT_EQ(station->keys().remaining().size(), 1u) << "no identification screen for " << key;
    }
}

} // namespace
} // namespace qvn
