// The real binary, headless: main-menu key 1, the master set choice, the
// copies onto the working master files and the roll identification after them.
#include "e2e/station_run.h"
#include "support/expected_menus.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// Each test seeds a directory with a numbered master set and stale targets, drives the program
// with one key string and then compares files on disk. The helpers share one numbering: set file k
// belongs to entry k - 1 of the target table, both when the files are written and when they are
// checked.
const std::string TenEnters = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";
// The order is the mapping: wb4.qvn or nb4.qvn goes to the fourth entry, frmnodat.qvn. Reordering
// the entries changes what every test expects.
const char* Targets[] = {"frline2.qvn", "master.qvn",  "frmhead.qvn", "frmnodat.qvn", "nsline2.qvn",
                         "nsmtext.qvn", "mxline2.qvn", "mxmtext.qvn", "snline2.qvn",  "snmtext.qvn",
                         "flline2.qvn", "flmtext.qvn", "dpline2.qvn", "dpmtext.qvn"};

std::string setFile(const char* prefix, int number) {
    return prefix + std::to_string(number) + ".qvn";
}
std::string oldContent(const std::string& target) {
    // The padding makes the old file far longer than its replacement, so a copy that failed to
    // truncate would leave a tail and break the byte comparison.
    return "old " + target + std::string(500, '.') + "\n";
}

void writeSetAndOldTargets(const char* prefix) {
    for (int k = 1; k <= 14; ++k) {
        // The number in the text makes all fourteen sources differ, so a copy onto the wrong
        // target shows.
        test::writeFile(setFile(prefix, k), std::string(prefix) + " file " + std::to_string(k) + "\n");
        test::writeFile(Targets[k - 1], oldContent(Targets[k - 1]));
    }
}

test::StationRun run(const test::ScopedStationDirectory& dir, const std::string& keys) {
    return test::runStation(
        dir.path(), {"--display=headless", "--clock=virtual", "--dump=d", "--keys=" + keys}, {"TZ=UTC"});
}

TEST(MasterSetSelectionRun, OneThenTwoCopiesTheWashBaseSetByteForByte) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("wb");
    auto r = run(dir, "12" + TenEnters + "s7");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(test::readFile(Targets[k - 1]), test::readFile(setFile("wb", k))) << Targets[k - 1];
    EXPECT_TRUE(fs::exists("frhead.qvn")) << "the roll identification followed";
}

TEST(MasterSetSelectionRun, WithoutTheNewBaseNoDataListThirteenTargetsAreCopied) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("nb");
    // Removed after seeding, so its target still exists with the old content.
    fs::remove("nb4.qvn");
    auto r = run(dir, "11" + TenEnters + "b7");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (int k = 1; k <= 14; ++k) {
        // Target 4 must keep its old content; the conditional also avoids reading the removed
        // nb4.qvn.
        const std::string expected = k == 4 ? oldContent(Targets[k - 1]) : test::readFile(setFile("nb", k));
        EXPECT_EQ(test::readFile(Targets[k - 1]), expected) << Targets[k - 1];
    }
}

TEST(MasterSetSelectionRun, TheDumpMatchesTheScreenCellForCellAndAnotherKeyChangesNothing) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    // Written after the init, so the targets hold the old content when the run starts.
    writeSetAndOldTargets("wb");
    auto r = run(dir, "1x7");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto e = test::expectedMasterSetSelection();
    // Dump 1 precedes any key, so dump 2 is the screen after "1" and dump 3 the one after "x".
    EXPECT_EQ(test::readFile("d/0002.txt"), e.utf8());
    EXPECT_EQ(test::readFile("d/0002.attr"), e.attributesHex());
    EXPECT_TRUE(fs::exists("d/0003.png")) << "the main menu came back";
    for (const char* target : Targets)
        EXPECT_EQ(test::readFile(target), oldContent(target)) << target;
}

} // namespace
} // namespace qvn
