/*
 * Checks that the working masters start as copies of the new base set files that MasterSetMapping
 * assigns to them. The starter masters have to be installed first, because they are the source of
 * the copies; without them the install throws. A master that is already there counts as the
 * operator's choice and is kept.
 */
#include "install/install_working_masters.h"

#include "results/working_file_names.h"
#include "support/test_station.h"
#include "install/install_starter_masters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace qvn {
namespace {

class InstallWorkingMastersTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (directory.path() / name).string(); }

    test::ScopedStationDirectory directory;
};

TEST_F(InstallWorkingMastersTest, EveryWorkingMasterStartsAsTheNewBaseSetFile) {
    installStarterMasters(directory.path());
    // The expected count comes from the mapping table, so an entry added there is covered by this
    // test without a change here.
    EXPECT_EQ(installWorkingMasters(directory.path()).size(), MasterSetMapping.size());
    for (const MasterSetEntry& entry : MasterSetMapping)
        EXPECT_EQ(test::readFile(path(entry.workingMaster)),
                  test::readFile(path(masterSetFileName(MasterSet::NewBase, entry.number))))
            << entry.workingMaster;
}

TEST_F(InstallWorkingMastersTest, AMasterTheOperatorChoseIsKept) {
    installStarterMasters(directory.path());
    // The header master is written before the install runs, so exactly one entry of the mapping is
    // skipped.
    test::writeFile(path(files::MasterHeader), "chosen\n");
    const auto created = installWorkingMasters(directory.path());
    EXPECT_EQ(created.size(), MasterSetMapping.size() - 1);
    EXPECT_EQ(test::readFile(path(files::MasterHeader)), "chosen\n");
    EXPECT_TRUE(installWorkingMasters(directory.path()).empty());
}

TEST_F(InstallWorkingMastersTest, AMissingSetFileIsAnError) {
    EXPECT_THROW(installWorkingMasters(directory.path()), std::runtime_error);
}

} // namespace
} // namespace qvn
