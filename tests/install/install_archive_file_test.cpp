/*
 * Runs installArchiveFile on a fresh station directory and checks both outcomes: a missing archive
 * is created and its name returned, while a file already there is kept unchanged and nothing is
 * returned.
 */
#include "install/install_archive_file.h"

#include "platform/isam/sqlite_backend.h"
#include "storage/archive_file.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(InstallArchiveFile, BuildsAnEmptyArchiveWithTheBatchKeyAllowingDuplicates) {
    test::ScopedStationDirectory dir;
    EXPECT_EQ(installArchiveFile(dir.path(), {}), std::vector<std::string>{"oxfile"});
    // A separate backend opens the directory, so the checks see what the installer left on disk.
    SqliteBackend backend(dir.path(), "st");
    FileDescription d;
    ASSERT_EQ(backend.describe("oxfile", d), 0);
    EXPECT_EQ(d.recordLength, 57);
    EXPECT_EQ(d.key.offset, 12);
    EXPECT_EQ(d.key.length, 4);
    EXPECT_TRUE(d.key.duplicates);
    RecordRow row;
    EXPECT_EQ(backend.readFirst("oxfile", row), EENDFILE);
}

TEST(InstallArchiveFile, LeavesAnArchiveThatIsThereAlone) {
    test::ScopedStationDirectory dir;
    // Plain text is no archive at all; being there is enough for the file to be kept.
    test::writeFile(dir.path() / "oxfile", "an archive from elsewhere");
    EXPECT_TRUE(installArchiveFile(dir.path(), {}).empty());
    EXPECT_EQ(test::readFile(dir.path() / "oxfile"), "an archive from elsewhere");
}

} // namespace
} // namespace qvn
