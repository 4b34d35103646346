/*
 * Checks that installing a master set copies its numbered files over the working masters and
 * returns the names of those replaced, in copy order. The tests write set files and old targets,
 * install, then compare the targets with their sources or their old content.
 */
#include "results/install_master_set.h"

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

// Keeps the order of MasterSetTargets, which the returned list has to match exactly.
std::vector<std::string> allTargets() {
    std::vector<std::string> targets;
    for (const auto& [number, target] : MasterSetTargets) targets.push_back(target);
    return targets;
}

TEST(InstallMasterSet, MakesEveryWorkingMasterACopyOfItsNewBaseFileAndNamesThemInCopyOrder) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("nb");
    EXPECT_EQ(installMasterSet(MasterSet::NewBase), allTargets());
    for (const auto& [number, target] : MasterSetTargets)
        EXPECT_EQ(test::readFile(target), test::readFile(setFile("nb", number))) << target;
}

TEST(InstallMasterSet, TakesTheWashBaseFilesAndLeavesTheNewBaseSetAlone) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("nb");
    // Writes the old targets a second time, which is harmless as nothing is installed yet.
    writeSetAndOldTargets("wb");
    EXPECT_EQ(installMasterSet(MasterSet::WashBase), allTargets());
    for (const auto& [number, target] : MasterSetTargets) {
        EXPECT_EQ(test::readFile(target), test::readFile(setFile("wb", number))) << target;
        // The set file still holds its own name and the mixed line ends, byte for byte.
        EXPECT_EQ(test::readFile(setFile("nb", number)), setFile("nb", number) + "\r\ncontent\n");
    }
}

TEST(InstallMasterSet, AMissingSetFileLeavesItsWorkingMasterAndIsNotNamed) {
    test::ScopedStationDirectory dir;
    writeSetAndOldTargets("wb");
    fs::remove("wb4.qvn");
    std::vector<std::string> expected = allTargets();
    // Number 4 belongs to frmnodat.qvn; the remaining names keep their order.
    std::erase(expected, "frmnodat.qvn");
    EXPECT_EQ(installMasterSet(MasterSet::WashBase), expected);
    EXPECT_EQ(test::readFile("frmnodat.qvn"), oldTargetContent("frmnodat.qvn"));
}

TEST(InstallMasterSet, WithoutAnySetFileNothingIsReplaced) {
    test::ScopedStationDirectory dir;
    // Just the targets are written, no set file, so an empty result means that not one copy was
    // made.
    for (const auto& [number, target] : MasterSetTargets) test::writeFile(target, oldTargetContent(target));
    EXPECT_TRUE(installMasterSet(MasterSet::NewBase).empty());
    for (const auto& [number, target] : MasterSetTargets)
        EXPECT_EQ(test::readFile(target), oldTargetContent(target)) << target;
}

} // namespace
} // namespace qvn
