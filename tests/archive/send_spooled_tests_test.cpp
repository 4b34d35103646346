/*
 * Checks how tests kept in the station's spool reach the archive once it can be used again. Each
 * case fills the spool with made-up copies, runs the send, and compares the archive's records with
 * what is left in the spool. The recovery log is open before each case starts, and the start-up
 * variant is run with it closed. Standard output is captured because the station's notices are
 * printed there.
 */
#include "archive/send_spooled_tests.h"

#include "archive/archive_fixture.h"
#include "archive/archive_spool.h"
#include "archive/archive_spool_notice.h"
#include "archive/archive_store.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::archivedRecords;
using test::rollHeader;

// Builds the copy that would be spooled for a header. The tag goes into the contents of both
// files, so a comparison shows whose files arrived with a record.
ArchiveCopy copyOf(const HeaderFile& header, const std::string& tag) {
    ArchiveCopy copy;
    // The index k serves both this array and ArchiveField, so the values must stand in the order
    // of that enum and number at least ArchiveFieldCount.
    const std::string values[] = {header.dateItem,  header.timeItem,    header.oxideBatch, header.productType,
                                  header.bias,      header.recordLevel, header.thickness,  header.viscosity,
                                  header.coater,    header.rollSize,    header.rollNumber, header.operatorName};
    for (int k = 0; k < ArchiveFieldCount; ++k) copy.record.store(static_cast<ArchiveField>(k), values[k]);
    copy.files = {{1, "frline of " + tag + "\n"}, {3, "frhead of " + tag + "\n"}};
    return copy;
}

class SendSpooledTests : public ::testing::Test {
protected:
    void SetUp() override {
        test::installArchive();
        // Creates the empty log file before islogopen is asked to open it.
        test::writeFile(RecoveryLogName, "");
        ASSERT_EQ(station->isam().islogopen(RecoveryLogName), 0);
    }
    test::ScopedStationDirectory dir;
    std::unique_ptr<Station> station = test::makeTestStation();
};

TEST_F(SendSpooledTests, SendsEveryTestWithItsFilesOldestFirstAndEmptiesTheSpool) {
    // Both tests have the same batch and differ in roll number and files, so the records below
    // show the order of sending by 07 before 08.
    spoolTest(copyOf(rollHeader("K12", "45", "07"), "first"));
    spoolTest(copyOf(rollHeader("K12", "45", "08"), "second"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(sendSpooledTests(*station), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("2 tests kept on this station were sent"),
              std::string::npos);
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].record.load(ArchiveField::RollNumber), "07");
    EXPECT_EQ(records[0].files, copyOf(rollHeader("K12", "45", "07"), "first").files);
    EXPECT_EQ(records[1].record.load(ArchiveField::RollNumber), "08");
    EXPECT_TRUE(spooledTests().empty());
}

TEST_F(SendSpooledTests, ASendWhoseCommitWentUnansweredIsNotMadeTwice) {
    const ArchiveCopy copy = copyOf(rollHeader("K12", "45", "07"), "first");
    test::addArchiveRecord(rollHeader("K12", "45", "07"), copy.files); // the commit did happen: record 1
    // The second argument is the record number the unanswered commit would have produced. Record 1
    // is there with the same header and files, so this test must not be added again; record 2 is
    // not, so K99 must be sent and becomes the second record.
    spoolTest(copy, 1);
    spoolTest(copyOf(rollHeader("K99", "45", "07"), "lost"), 2); // record 2 never came to be
    testing::internal::CaptureStdout();
    EXPECT_EQ(sendSpooledTests(*station), 0);
    testing::internal::GetCapturedStdout();
    auto records = archivedRecords();
    ASSERT_EQ(records.size(), 2u) << "one of each, none twice";
    EXPECT_EQ(records[0].record.load(ArchiveField::OxideBatch), "K12");
    EXPECT_EQ(records[1].record.load(ArchiveField::OxideBatch), "K99");
}

TEST_F(SendSpooledTests, AnArchiveStillOutOfReachKeepsEveryTestAndSaysSoAtStartUp) {
    spoolTest(copyOf(rollHeader("K12", "45", "07"), "first"));
    auto backend = std::make_unique<test::RefusingBackend>();
    backend->refuseDescribe = IsamUnreachable;
    station->isam().setBackend(std::move(backend));
    // Undoes the fixture's islogopen, so the start-up send begins without an open log. The failing
    // isbegin at the end then shows that it left none open either.
    station->isam().islogclose();
    testing::internal::CaptureStdout();
    sendSpooledTestsAtStartUp(*station);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("1 tests kept on this station wait for the archive"),
              std::string::npos);
    EXPECT_EQ(spooledTests().size(), 1u);
    EXPECT_TRUE(archivedRecords().empty());
    EXPECT_LT(station->isam().isbegin(), 0) << "the log is closed again after the start-up's send";
}

} // namespace
} // namespace qvn
