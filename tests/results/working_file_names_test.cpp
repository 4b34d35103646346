/*
 * Checks the lookups that turn a set number or a test kind into file names. Set numbers count from
 * 1 while the mapping array is indexed from 0, so entry i must carry number i + 1.
 */
#include "results/working_file_names.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace qvn {
namespace {

// Valid numbers run from 1 to 14; 0 and 15 lie just outside either end and must throw.
TEST(MasterSetFileNameTest, NamesTheFourteenFilesOfEachSet) {
    EXPECT_EQ(masterSetFileName(MasterSet::NewBase, 1), "nb1.qvn");
    EXPECT_EQ(masterSetFileName(MasterSet::NewBase, 4), "nb4.qvn");
    EXPECT_EQ(masterSetFileName(MasterSet::WashBase, 14), "wb14.qvn");
    EXPECT_THROW(masterSetFileName(MasterSet::WashBase, 0), std::out_of_range);
    EXPECT_THROW(masterSetFileName(MasterSet::NewBase, 15), std::out_of_range);
}

// Sets drop duplicates, so 14 targets prove that no two entries write to the same file. The one
// entry without a source has a null savedFrom, which leaves 13 sources.
TEST(MasterSetMappingTest, CoversEveryNumberOnceOntoDistinctWorkingMasters) {
    std::set<std::string> targets, sources;
    for (size_t i = 0; i < MasterSetMapping.size(); ++i) {
        const MasterSetEntry& entry = MasterSetMapping[i];
        EXPECT_EQ(entry.number, int(i) + 1);
        targets.insert(entry.workingMaster);
        if (entry.savedFrom) sources.insert(entry.savedFrom);
        EXPECT_EQ(entry.savedFrom == nullptr, entry.number == MasterSetNoDataNumber);
    }
    EXPECT_EQ(targets.size(), 14u);
    EXPECT_EQ(sources.size(), 13u);
    EXPECT_EQ(MasterSetMapping[3].workingMaster, std::string("frmnodat.qvn"));
}

// Kinds without files give std::nullopt, so a caller has to test the result before using its
// names.
TEST(SingleTestFilesTest, OnlyTheFourSingleTestKindsHaveFiles) {
    EXPECT_EQ(files::singleTestFiles(TestKind::MaximumOutput), std::nullopt);
    EXPECT_EQ(files::singleTestFiles(TestKind::FlutterWow), std::nullopt);
    const auto dropout = files::singleTestFiles(TestKind::Dropout);
    ASSERT_TRUE(dropout);
    EXPECT_STREQ(dropout->capture, "dpsgrax.qvn");
    EXPECT_STREQ(dropout->comparisonHeader, "dpsmhd.qvn");
    EXPECT_STREQ(files::singleTestFiles(TestKind::FrequencyResponse)->comparisonCurve, "frcomp.qvn");
}

} // namespace
} // namespace qvn
