// The copies follow their record without waiting for the disk; at start-up
// the copies of the last tests stored are made good from their records, and
// copies newer than any record (a store that failed after them) are left be.
#include "storage/archive_copies_check.h"

#include "platform/isam/sqlite_backend.h"
#include "storage/archive_fixture.h"
#include "storage/archive_store.h"
#include "storage/archived_files.h"
#include "support/test_station.h"
#include "verdict/working_verdict.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

using test::allCopiesOf;
using test::rollHeader;

class ArchiveCopiesCheck : public ::testing::Test {
protected:
    void store(const HeaderFile& header, const std::string& tag) {
        test::writeFinishedTest(header, tag);
        ASSERT_TRUE(std::holds_alternative<StoreOutcome>(storeWorkingTest(isam, judgeWorkingTest("."), TestBench{})));
    }

    test::ScopedStationDirectory dir;
    IsamManager isam{std::make_unique<SqliteBackend>(dir.path(), "station")};
};

TEST_F(ArchiveCopiesCheck, AMissingOrOlderCopyIsRewrittenFromItsNewestRecord) {
    test::installArchive();
    store(rollHeader("K12", "45", "07"), "first");
    store(rollHeader("K12", "45", "08"), "other roll");
    store(rollHeader("K12", "45", "07"), "second");
    // As a kill between the commit and the copies leaves them: the last test's copies old or missing.
    test::writeFile("K124507.1", test::readFile("K124508.1"));
    std::filesystem::remove("K124507.14");

    IsamManager next(std::make_unique<SqliteBackend>(dir.path(), "station"));
    EXPECT_EQ(checkArchiveCopies(next), 2);
    EXPECT_TRUE(allCopiesOf("K124507", "second"));
    for (const ArchivedFile& archived : ArchivedFiles) {
        if (archived.workingFile == std::string(files::RollHeader)) continue;
        EXPECT_EQ(test::readFile("K124508." + std::to_string(archived.number)),
                  test::finishedTestContent(archived.workingFile, "other roll"));
    }
    EXPECT_EQ(checkArchiveCopies(next), 0) << "copies equal to their records are left alone";
}

TEST_F(ArchiveCopiesCheck, CopiesOfAStoreThatFailedAfterTheLastRecordAreLeftBe) {
    test::installArchive();
    store(rollHeader("K12", "45", "07"), "stored");
    // The next test of the roll cannot be written: it is kept, its copies are the newest there are.
    auto refusing = std::make_unique<test::RefusingBackend>();
    refusing->refuseInsert = IsamDuplicateKey;
    IsamManager failing(std::move(refusing));
    test::writeFinishedTest(rollHeader("K12", "45", "07"), "kept");
    storeWorkingTest(failing, judgeWorkingTest("."), TestBench{});
    ASSERT_TRUE(allCopiesOf("K124507", "kept"));

    IsamManager next(std::make_unique<SqliteBackend>(dir.path(), "station"));
    EXPECT_EQ(checkArchiveCopies(next), 0);
    EXPECT_TRUE(allCopiesOf("K124507", "kept"));
}

TEST_F(ArchiveCopiesCheck, WithoutALogOrAnArchiveThereIsNothingToCheck) {
    IsamManager next(std::make_unique<SqliteBackend>(dir.path(), "station"));
    EXPECT_EQ(checkArchiveCopies(next), 0);
}

} // namespace
} // namespace qvn
