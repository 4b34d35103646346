/*
 * Checks that the comparison files of the single-test views are copies of files from the new base
 * master set. The set is the source, so installStarterMasters has to run first; without it the
 * install throws. Comparisons already in the folder are kept and left out of the returned list.
 */
#include "install/install_single_test_comparisons.h"

#include "results/working_file_names.h"
#include "support/test_station.h"
#include "install/install_starter_masters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace qvn {
namespace {

class InstallSingleTestComparisonsTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (directory.path() / name).string(); }
    // Reads the set file through masterSetFileName, so the expected text comes from the installed
    // set and not from a constant in the test.
    std::string newBase(int number) const { return test::readFile(path(masterSetFileName(MasterSet::NewBase, number))); }

    test::ScopedStationDirectory directory;
};

TEST_F(InstallSingleTestComparisonsTest, EachViewStartsWithTheNewBaseFilesOfItsKind) {
    installStarterMasters(directory.path());
    EXPECT_EQ(installSingleTestComparisons(directory.path()).size(), 12u);
    struct Expected {
        const char* file;
        int number;
    };
    // The number is the file's place in the new base set. The four header files frmhd, thdmhd,
    // snsmhd and dpsmhd share number 3, so twelve comparisons come from nine set files.
    for (const Expected& e : {Expected{"frcomp.qvn", 1}, Expected{"frmast.qvn", 2}, Expected{"frmhd.qvn", 3},
                              Expected{"thdline2.qvn", 5}, Expected{"thdmtext.qvn", 6}, Expected{"thdmhd.qvn", 3},
                              Expected{"snsline2.qvn", 9}, Expected{"snsmtext.qvn", 10}, Expected{"snsmhd.qvn", 3},
                              Expected{"dpsline2.qvn", 13}, Expected{"dpsmtext.qvn", 14}, Expected{"dpsmhd.qvn", 3}})
        EXPECT_EQ(test::readFile(path(e.file)), newBase(e.number)) << e.file;
}

TEST_F(InstallSingleTestComparisonsTest, AComparisonKeptWithMIsLeftAlone) {
    installStarterMasters(directory.path());
    test::writeFile(path("frmast.qvn"), "kept\n");
    // One of the twelve is already there, which leaves 11 to create; the second install then finds
    // nothing missing.
    EXPECT_EQ(installSingleTestComparisons(directory.path()).size(), 11u);
    EXPECT_EQ(test::readFile(path("frmast.qvn")), "kept\n");
    EXPECT_TRUE(installSingleTestComparisons(directory.path()).empty());
}

TEST_F(InstallSingleTestComparisonsTest, AMissingSetFileIsAnError) {
    EXPECT_THROW(installSingleTestComparisons(directory.path()), std::runtime_error);
}

} // namespace
} // namespace qvn
