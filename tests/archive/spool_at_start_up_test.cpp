/*
 * Spools tests in a fresh station directory, calls sendAndTellSpooledTests and compares three
 * views of the result: the line on stdout, the records in the archive and the tests still spooled.
 * What is sent moves from the spool to the archive, and what cannot be sent stays spooled. The
 * fixture gives each test an installed archive and an empty recovery log, so a test changes only
 * what it spools or how the backend answers.
 */
#include "archive/spool_at_start_up.h"

#include "storage/archive_file.h"
#include "storage/archive_fixture.h"
#include "storage/archive_spool.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::archivedRecords;
using test::rollHeader;
using test::taggedArchiveCopy;

class SpoolAtStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        test::installArchive();
        test::writeFile(RecoveryLogName, "");
    }
    // Declared before the station, so it is constructed first and destroyed last: the station
    // never outlives its directory.
    test::ScopedStationDirectory dir;
    std::unique_ptr<Station> station = test::makeTestStation();
};

TEST_F(SpoolAtStartUp, SaysHowManyTestsWentToTheDatabase) {
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "07"), "first"));
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "08"), "second"));
    testing::internal::CaptureStdout();
    sendAndTellSpooledTests(*station);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("2 tests kept on this station were sent"),
              std::string::npos);
    EXPECT_EQ(archivedRecords().size(), 2u);
    EXPECT_TRUE(spooledTests().empty());
}

TEST_F(SpoolAtStartUp, AnArchiveStillOutOfReachKeepsEveryTestAndSaysSo) {
    spoolTest(taggedArchiveCopy(rollHeader("K12", "45", "07"), "first"));
    auto backend = std::make_unique<test::RefusingBackend>();
    // Set before the move below, which leaves this pointer null.
    backend->refuseDescribe = IsamUnreachable;
    station->isam().setBackend(std::move(backend));
    testing::internal::CaptureStdout();
    sendAndTellSpooledTests(*station);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("1 tests kept on this station wait for the archive"),
              std::string::npos);
    EXPECT_EQ(spooledTests().size(), 1u);
    EXPECT_TRUE(archivedRecords().empty());
    EXPECT_LT(station->isam().isbegin(), 0) << "the log is closed again after the start-up's send";
}

TEST_F(SpoolAtStartUp, NothingWaitingShowsNothing) {
    // Taken before the call, because empty stdout alone would miss a message drawn on the
    // station's screen.
    const std::string before = test::screenText(*station);
    testing::internal::CaptureStdout();
    sendAndTellSpooledTests(*station);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(test::screenText(*station), before);
}

} // namespace
} // namespace qvn
