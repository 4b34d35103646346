#include "platform/isam/sqlite_backend.h"

#include "platform/isam/isam_codes.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace qvn {
namespace {

const FileDescription Description{57, {12, 4, true}};

TEST(SqliteBackend, BuildLeavesOnlyTheFinishedFileAndDescribesIt) {
    test::ScopedStationDirectory dir;
    SqliteBackend backend(dir.path(), "st1");
    ASSERT_EQ(backend.build("oxfile", Description), 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"oxfile"});
    FileDescription read;
    ASSERT_EQ(backend.describe("oxfile", read), 0);
    EXPECT_EQ(read.recordLength, 57);
    EXPECT_EQ(read.key.offset, 12);
    EXPECT_EQ(read.key.length, 4);
    EXPECT_TRUE(read.key.duplicates);
    EXPECT_EQ(backend.build("oxfile", Description), IsamFileExists);
}

TEST(SqliteBackend, MarksEveryRecordWithItsStation) {
    test::ScopedStationDirectory dir;
    SqliteBackend backend(dir.path(), "line-3");
    ASSERT_EQ(backend.build("oxfile", Description), 0);
    int64_t recnum = 0;
    ASSERT_EQ(backend.insert("oxfile", "K12 ", std::string(57, 'x'), {}, recnum), 0);
    RecordRow row;
    ASSERT_EQ(backend.readFirst("oxfile", row), 0);
    EXPECT_EQ(row.station, "line-3");
    EXPECT_EQ(row.recnum, recnum);
}

TEST(SqliteBackend, RefusesADatabaseOfAnotherSchemaVersion) {
    test::ScopedStationDirectory dir;
    {
        SqliteBackend backend(dir.path(), "st1");
        ASSERT_EQ(backend.build("oxfile", Description), 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("oxfile", &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    SqliteBackend backend(dir.path(), "st1");
    FileDescription read;
    EXPECT_EQ(backend.describe("oxfile", read), IsamBadFile);
}

} // namespace
} // namespace qvn

namespace qvn {
namespace {

TEST(SqliteBackend, AReaderOpenedReadOnlyReadsButNeverWrites) {
    test::ScopedStationDirectory dir;
    {
        SqliteBackend station(dir.path(), "st1");
        ASSERT_EQ(station.build("oxfile", Description), 0);
        int64_t recnum = 0;
        ASSERT_EQ(station.insert("oxfile", "K12 ", std::string(57, 'a'), {}, recnum), 0);
    }
    SqliteBackend reader(dir.path(), "", IsamAccess::ReadOnly);
    RecordRow row;
    ASSERT_EQ(reader.readFirst("oxfile", row), 0);
    EXPECT_EQ(row.image, std::string(57, 'a'));
    int64_t recnum = 0;
    EXPECT_NE(reader.insert("oxfile", "K13 ", std::string(57, 'b'), {}, recnum), 0);

    // A store beside the open reader goes through, and the reader sees it.
    SqliteBackend station(dir.path(), "st1");
    ASSERT_EQ(station.insert("oxfile", "K14 ", std::string(57, 'c'), {}, recnum), 0);
    ASSERT_EQ(reader.readNext("oxfile", row.key, row.recnum, row), 0);
    EXPECT_EQ(row.image, std::string(57, 'c'));
}

} // namespace
} // namespace qvn
