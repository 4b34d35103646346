/*
 * Drives the archive browse by keystrokes to check that restoring a listed test puts its working
 * files back. A test stores one or two rolls, spoils the working files, plays keys such as
 * <Enter>yx and compares what comes back with the snapshot taken at the store. The contents come
 * from the record's rows in record_files; once those are deleted, the numbered copies on disk,
 * such as K124507.1, take their place. Stores and browses each build their own station, so state
 * passes between them through the files of the scoped directory.
 */
#include "archive/archive_restore.h"

#include "archive/browse_archive.h"
#include "storage/archive_fixture.h"
#include "storage/archived_files.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>

namespace qvn {
namespace {

using test::rollHeader;

// Keyed by working file name, so comparing two snapshots covers each archived file at once.
std::map<std::string, std::string> workingFiles() {
    std::map<std::string, std::string> out;
    for (const ArchivedFile& archived : ArchivedFiles) out[archived.workingFile] = test::readFile(archived.workingFile);
    return out;
}

// All files get the same text, so one the restore passes over can be told by its content.
void spoilWorkingFiles() {
    for (const ArchivedFile& archived : ArchivedFiles) test::writeFile(archived.workingFile, "spoilt\n");
}

// Records written before the test's files went with them.
void forgetStoredFiles() {
    // The rows go straight through SQLite, with no station open; the record itself stays in the
    // list and can still be picked.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ArchiveFileName, &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM record_files", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override { test::installArchive(); }

    // Stores a test of the roll and returns its working files as stored.
    std::map<std::string, std::string> store(const HeaderFile& header, const std::string& tag) {
        auto station = test::makeTestStation();
        test::storeFinishedTest(*station, header, tag);
        return workingFiles();
    }

    std::optional<Outcome> browse(const std::string& keys) {
        auto station = test::makeTestStation({.keys = keys});
        // The browse is entered with one saved screen on the stack, as it is from the main menu.
        station->console().pushScreen();
        return test::runUntilKeysAreUsed(*station, browseArchive);
    }

    test::ScopedStationDirectory dir;
};

// Both tests have the same roll values and so the same copy names; the second store has
// overwritten the copies, and the first test's files can come from its own record alone.
TEST_F(RestoreTest, TwoTestsOfTheSameRollEachRestoreTheirOwnFiles) {
    const auto first = store(rollHeader("K12", "45", "07", "First"), "first");
    const auto second = store(rollHeader("K12", "45", "07", "Second"), "second");
    spoilWorkingFiles();
    EXPECT_EQ(browse("<Enter>yx"), Outcome::ShowMenu);
    EXPECT_EQ(workingFiles(), first);
    EXPECT_EQ(browse("<Down><Enter>Yx"), Outcome::ShowMenu);
    EXPECT_EQ(workingFiles(), second);
    EXPECT_EQ(test::readFile("K124507.1"), second.at(files::FrequencyResponseCurve)) << "the copies are the newer";
}

// The charts mark a restored test by the bench stored with it; one stored without a bench leaves none behind.
TEST_F(RestoreTest, BringsBackTheBenchOfTheTestOrNone) {
    store(rollHeader("K12", "45", "07"), "t");
    // A bench unlike the stored one, so that a restore leaving the file alone would be noticed.
    test::writeFile(files::TestBenchFile, "bus=prologix\naddress=10.0.0.5:1234\n");
    EXPECT_EQ(browse("<Enter>yx"), Outcome::ShowMenu);
    EXPECT_EQ(test::readFile(files::TestBenchFile).rfind("bus=sim\n", 0), 0u) << "the stored test's bench";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ArchiveFileName, &db), SQLITE_OK);
    // Number 16 is the bench's row. The file brought back by the first restore is still there, so
    // the second one has to remove it.
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM record_files WHERE number = 16", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(browse("<Enter>yx"), Outcome::ShowMenu);
    EXPECT_FALSE(std::filesystem::exists(files::TestBenchFile));
}

TEST_F(RestoreTest, OpensTheChartsOfTheRestoredTest) {
    store(rollHeader("K12", "45", "07"), "t");
    auto station = test::makeTestStation({.keys = "<Enter>y"});
    station->console().pushScreen();
    // No x follows the y, so the keys run out while the first chart is waiting, and there is no
    // outcome yet.
    EXPECT_EQ(test::runUntilKeysAreUsed(*station, browseArchive), std::nullopt);
    EXPECT_TRUE(station->display().inGraphics()) << "the first chart waits for its key";
    EXPECT_EQ(station->isam().isopen(ArchiveFileName, BrowseOpenMode), 0) << "the list's handle was closed";
}

TEST_F(RestoreTest, ValuesLongerThanTheOldLimitsRestoreFromTheCopies) {
    // With the rows gone, the copies have to be found by names built from these longer values.
    const auto stored = store(rollHeader("K1234", "123", "1234"), "long");
    forgetStoredFiles();
    spoilWorkingFiles();
    browse("<Enter>yx");
    EXPECT_EQ(workingFiles(), stored);
}

TEST_F(RestoreTest, MissingCopyLeavesItsWorkingFileAsItWas) {
    const auto stored = store(rollHeader("K12", "45", "07"), "t");
    forgetStoredFiles();
    std::filesystem::remove("K124507.5");
    spoilWorkingFiles();
    browse("<Enter>yx");
    auto restored = workingFiles();
    EXPECT_EQ(restored.at(files::ThirdHarmonicCurve), "spoilt\n");
    // The one expected difference is put right, so the whole-map comparison checks all the other
    // files.
    restored[files::ThirdHarmonicCurve] = stored.at(files::ThirdHarmonicCurve);
    EXPECT_EQ(restored, stored);
}

TEST_F(RestoreTest, EmptyPositionRestoresNothing) {
    store(rollHeader("K12", "45", "07"), "t");
    spoilWorkingFiles();
    // Taken after the spoiling: the restore has to leave even the spoilt text alone.
    const auto before = workingFiles();
    EXPECT_EQ(browse("<Down><Enter>yx"), Outcome::ShowMenu);
    EXPECT_EQ(workingFiles(), before);
}

TEST_F(RestoreTest, DeleteLeavesTheCopiesOnDisk) {
    const auto stored = store(rollHeader("K12", "45", "07"), "t");
    EXPECT_EQ(browse("<Enter>d"), Outcome::ShowMenu);
    EXPECT_TRUE(test::archivedRecords().empty());
    // The delete takes the record out of the archive; copy 14 stands here for the set.
    EXPECT_EQ(test::readFile("K124507.14"), stored.at(files::DropoutValues));
}

} // namespace
} // namespace qvn
