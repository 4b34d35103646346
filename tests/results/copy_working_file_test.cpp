/*
 * Runs copyWorkingFile on small files in a directory of its own. A result of 0 means the target
 * holds the source's bytes; after a failure the target must be as it was, and two tests compare
 * the result with the ReplaceStep that failed. Errors come from real file conditions or from a
 * FileIo whose read or write function is replaced.
 */
#include "results/copy_working_file.h"

#include "support/test_station.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

class CopyWorkingFileTest : public ::testing::Test {
protected:
    // Counts every entry, source and target included, so a temporary file left behind shows as one
    // too many.
    size_t filesInDirectory() const {
        return size_t(std::distance(fs::directory_iterator("."), fs::directory_iterator()));
    }

    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    test::ScopedStationDirectory directory;
};

TEST_F(CopyWorkingFileTest, MakesAByteIdenticalCopy) {
    // The length is given because the constructor would otherwise stop at the NUL. The escaped
    // quote ends the hex escape; an "e" directly after \xff would be read as another hex digit.
    const std::string bytes = std::string("line\r\nnext\n\0binary\xff\"end", 23);
    test::writeFile("wb1.qvn", bytes);
    EXPECT_EQ(copyWorkingFile("wb1.qvn", "frline2.qvn"), 0);
    EXPECT_EQ(test::readFile("frline2.qvn"), bytes);
}

TEST_F(CopyWorkingFileTest, TruncatesALongerOldTarget) {
    test::writeFile("wb2.qvn", "short\n");
    // Writing over the old bytes without truncating would leave 3994 of the 4000 behind the 6 new
    // ones.
    test::writeFile("master.qvn", std::string(4000, 'o'));
    EXPECT_EQ(copyWorkingFile("wb2.qvn", "master.qvn"), 0);
    EXPECT_EQ(test::readFile("master.qvn"), "short\n");
}

TEST_F(CopyWorkingFileTest, AnEmptySourceGivesAnEmptyTarget) {
    test::writeFile("nb4.qvn", "");
    test::writeFile("frmnodat.qvn", "old\n");
    EXPECT_EQ(copyWorkingFile("nb4.qvn", "frmnodat.qvn"), 0);
    EXPECT_EQ(test::readFile("frmnodat.qvn"), "");
}

TEST_F(CopyWorkingFileTest, AMissingSourceFailsAndLeavesTheTargetAlone) {
    test::writeFile("frmnodat.qvn", "old\n");
    EXPECT_NE(copyWorkingFile("nb4.qvn", "frmnodat.qvn"), 0);
    EXPECT_EQ(test::readFile("frmnodat.qvn"), "old\n");
    EXPECT_NE(copyWorkingFile("nb4.qvn", "new.qvn"), 0);
    EXPECT_FALSE(fs::exists("new.qvn"));
}

TEST_F(CopyWorkingFileTest, AReadOnlyTargetFailsAndStaysUnchanged) {
    test::writeFile("wb3.qvn", "new header\n");
    test::writeFile("frmhead.qvn", "old header\n");
    // Renaming a file over another needs write permission for the directory only, so the refusal
    // has to come from a look at the target's own mode.
    fs::permissions("frmhead.qvn", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_NE(copyWorkingFile("wb3.qvn", "frmhead.qvn"), 0);
    EXPECT_EQ(test::readFile("frmhead.qvn"), "old header\n");
    EXPECT_EQ(fs::status("frmhead.qvn").permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(CopyWorkingFileTest, KeepsTheTargetsPermissions) {
    test::writeFile("wb5.qvn", "1\n");
    test::writeFile("nsline2.qvn", "0\n");
    fs::permissions("nsline2.qvn", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(copyWorkingFile("wb5.qvn", "nsline2.qvn"), 0);
    EXPECT_EQ(fs::status("nsline2.qvn").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CopyWorkingFileTest, AWriteThatFailsPartWayLeavesTheOldTargetIntact) {
    test::writeFile("wb1.qvn", std::string(3000, 'n'));
    test::writeFile("frline2.qvn", "old curve\n");
    FileIo full = FileIo::system();
    size_t written = 0;
    // Takes 1000 bytes in all and then reports a full disk. A request that crosses the mark is
    // written short, so the caller first has to go on with the rest and only then meets the error,
    // with part of the 3000 bytes already in the temporary file.
    full.write = [&written](int fd, const void* buffer, size_t size) -> ssize_t {
        if (written >= 1000) {
            errno = ENOSPC;
            return -1;
        }
        const size_t part = std::min<size_t>(size, 1000 - written);
        written += part;
        return ::write(fd, buffer, part);
    };
    EXPECT_EQ(copyWorkingFile("wb1.qvn", "frline2.qvn", full), static_cast<int>(ReplaceStep::WriteTemporary));
    EXPECT_EQ(test::readFile("frline2.qvn"), "old curve\n");
    EXPECT_EQ(filesInDirectory(), 2u) << "the temporary file must be removed";
}

TEST_F(CopyWorkingFileTest, AReadErrorLeavesTheTargetUntouched) {
    test::writeFile("wb1.qvn", "new\n");
    test::writeFile("frline2.qvn", "old\n");
    FileIo badSector = FileIo::system();
    badSector.read = [](int, void*, size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(copyWorkingFile("wb1.qvn", "frline2.qvn", badSector), static_cast<int>(ReplaceStep::ReadSource));
    EXPECT_EQ(test::readFile("frline2.qvn"), "old\n");
}

// A real short write from the kernel: the file size limit stands in for a full
// small disk, without the privileges a tmpfs mount would need.
TEST_F(CopyWorkingFileTest, AFullDiskLeavesTheOldTargetIntact) {
    test::writeFile("wb13.qvn", std::string(5000, '7'));
    test::writeFile("dpline2.qvn", "old\n");
    // The default action of SIGXFSZ ends the process; when it is ignored, the write beyond the
    // limit fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard
    // limit again.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so the result is kept and checked only after limit
    // and handler are restored.
    const int result = copyWorkingFile("wb13.qvn", "dpline2.qvn");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(result, 0);
    EXPECT_EQ(test::readFile("dpline2.qvn"), "old\n");
    EXPECT_EQ(filesInDirectory(), 2u);
}

TEST_F(CopyWorkingFileTest, ADirectorySourceFails) {
    // Linux opens a directory for reading and fails only at the read, so an error this late must
    // still leave no target.
    fs::create_directory("wb1.qvn");
    EXPECT_NE(copyWorkingFile("wb1.qvn", "frline2.qvn"), 0);
    EXPECT_FALSE(fs::exists("frline2.qvn"));
}

} // namespace
} // namespace qvn
