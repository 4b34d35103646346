/*
 * Fills the spool, calls sendSpooledTests or its start-up form, and compares the returned counts
 * with what is then in the archive and what is left in the spool. A test leaves the spool once its
 * record is known to be in the archive; otherwise it stays and is counted as waiting or under the
 * name of another archive. The fixture opens the recovery log first, as the plain send works on an
 * open log, while the start-up cases close it again to check that the call handles the log itself.
 */
#include "storage/send_spooled_tests.h"

#include "storage/archive_file.h"
#include "storage/archive_fixture.h"
#include "storage/archive_spool.h"
#include "platform/isam/sqlite_backend.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::archivedRecords;
using test::rollHeader;
using test::taggedArchiveCopy;

class SendSpooledTests : public ::testing::Test {
protected:
    void SetUp() override {
        test::installArchive();
        // The log file has to exist before islogopen can open it, so an empty one is written
        // first.
        test::writeFile(RecoveryLogName, "");
        ASSERT_EQ(isam.islogopen(RecoveryLogName), 0);
    }
    test::ScopedStationDirectory dir;
    IsamManager isam{std::make_unique<SqliteBackend>(dir.path(), "station")};
};

// Each kept test goes to the archive it names; one kept before tests named theirs goes to the station's.
TEST_F(SendSpooledTests, SendsOnlyTheTestsMeantForThisArchiveAndCountsTheOthers) {
    ArchiveCopy forPlant = taggedArchiveCopy(rollHeader("K12", "45", "06"), "plant");
    // Names an archive other than the station's own, so this send must leave the test where it is.
    forPlant.archive = "postgresql://qc@archive.plant/qvn";
    spoolTest(forPlant);
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "07"), "local"));
    const auto unnamed = spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "08"), "kept before"));
    std::string text = test::readFile(*unnamed);
    // Turns the file into one kept before tests named their archive: the line with the empty name
    // is taken out and the rest stays as it was. Had the text not been found, erase would throw
    // instead of leaving the file unchanged.
    text.erase(text.find("archive \n"), std::string("archive \n").size());
    test::writeFile(*unnamed, text);
    // The spool is read oldest first, so index 2 is the test spooled third, the one just edited.
    ASSERT_FALSE(spooledTests()[2].archiveKnown);

    const SpoolSending sending = sendSpooledTests(isam);
    EXPECT_EQ(sending.sent, 2);
    // A test meant for another archive is not waiting for this one; it is counted by name in
    // otherArchives. Of the three tests, two are sent, none waits and one is held for the plant.
    EXPECT_EQ(sending.waiting, 0);
    EXPECT_EQ(sending.otherArchives, (std::map<std::string, int>{{"postgresql://qc@archive.plant/qvn", 1}}));
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].record.load(ArchiveField::RollNumber), "07");
    EXPECT_EQ(records[1].record.load(ArchiveField::RollNumber), "08");
    ASSERT_EQ(spooledTests().size(), 1u);
    EXPECT_EQ(spooledTests()[0].copy.archive, "postgresql://qc@archive.plant/qvn");
}

TEST_F(SendSpooledTests, SendsEveryTestWithItsFilesOldestFirstAndEmptiesTheSpool) {
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "07"), "first"));
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "08"), "second"));
    const SpoolSending sending = sendSpooledTests(isam);
    EXPECT_EQ(sending.waiting, 0);
    EXPECT_EQ(sending.sent, 2);
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].record.load(ArchiveField::RollNumber), "07");
    // Comparing the files as well shows that the send carries the contents and not just the
    // record.
    EXPECT_EQ(records[0].files, taggedArchiveCopy(rollHeader("K12", "45", "07"), "first").files);
    EXPECT_EQ(records[1].record.load(ArchiveField::RollNumber), "08");
    EXPECT_TRUE(spooledTests().empty());
}

TEST_F(SendSpooledTests, ASendWhoseCommitWentUnansweredIsNotMadeTwice) {
    const ArchiveCopy copy = taggedArchiveCopy(rollHeader("K12", "45", "07"), "first");
    test::addArchiveRecord(rollHeader("K12", "45", "07"), copy.files); // the commit did happen: record 1
    // Record 1 exists with the same content, so the send must drop this test from the spool
    // without storing it again.
    spoolTest(copy, 1);
    spoolTest(taggedArchiveCopy(rollHeader("K99", "45", "07"), "lost"), 2); // record 2 never came to be
    // Nothing waits afterwards: the first test is recognised as already stored, and the second is
    // stored because no record 2 is found. Two records in all means that neither was lost or
    // doubled.
    EXPECT_EQ(sendSpooledTests(isam).waiting, 0);
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 2u) << "one of each, none twice";
    EXPECT_EQ(records[0].record.load(ArchiveField::OxideBatch), "K12");
    EXPECT_EQ(records[1].record.load(ArchiveField::OxideBatch), "K99");
}

TEST_F(SendSpooledTests, AnArchiveOutOfReachKeepsEveryTestAndSaysWhy) {
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "07"), "first"));
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "08"), "second"));
    auto backend = std::make_unique<test::RefusingBackend>();
    // The refusal comes when the archive is described, before any record could be inserted, so
    // both tests must stay in the spool.
    backend->refuseDescribe = IsamUnreachable;
    isam.setBackend(std::move(backend));
    const SpoolSending sending = sendSpooledTests(isam);
    EXPECT_EQ(sending.sent, 0);
    EXPECT_EQ(sending.waiting, 2);
    EXPECT_EQ(sending.failure, "no answer") << "the backend gave no words of its own";
    EXPECT_EQ(spooledTests().size(), 2u);
    EXPECT_TRUE(archivedRecords().empty());
}

TEST_F(SendSpooledTests, AtStartUpOpensTheLogForTheSendAndClosesItAfter) {
    // SetUp left the log open; it is closed here so that the start-up send has to open it.
    isam.islogclose();
    EXPECT_FALSE(sendSpooledTestsAtStartUp(isam)) << "no test waits: no send";
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "07"), "first"));
    const std::optional<SpoolSending> sending = sendSpooledTestsAtStartUp(isam);
    ASSERT_TRUE(sending);
    EXPECT_EQ(sending->sent, 1);
    EXPECT_EQ(sending->waiting, 0);
    EXPECT_EQ(archivedRecords().size(), 1u);
    // isbegin answers with a negative value when no log is open.
    EXPECT_LT(isam.isbegin(), 0) << "the log is closed again after the start-up's send";
}

TEST_F(SendSpooledTests, AtStartUpWithoutALogNothingIsSent) {
    isam.islogclose();
    // With the log file gone the start-up send returns no result at all, rather than one with zero
    // counts, and the waiting test stays.
    std::filesystem::remove(RecoveryLogName);
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "07"), "first"));
    EXPECT_FALSE(sendSpooledTestsAtStartUp(isam));
    EXPECT_EQ(spooledTests().size(), 1u);
    EXPECT_TRUE(archivedRecords().empty());
}

} // namespace
} // namespace qvn
