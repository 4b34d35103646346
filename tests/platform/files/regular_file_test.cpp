// Reading a file others may have swapped for something else: only a regular
// file within its bound is read; a FIFO, a device or a directory is refused
// at once, by its kind, without a read.
#include "platform/files/regular_file.h"

#include "support/case_name.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// The problem is the exact text expected, either the kind that was found or the system's error
// message.
struct KindCase {
    const char* name;
    std::function<void()> make; // makes "f"
    const char* problem;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class NotARegularFile : public ::testing::TestWithParam<KindCase> {};

// Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a reader
// that waited would hang this test.
TEST_P(NotARegularFile, IsRefusedByItsKindWithoutAWait) {
    test::ScopedStationDirectory dir;
    GetParam().make();
    const RegularFileRead read = readRegularFile("f", OneMiB);
    EXPECT_FALSE(read.content);
    EXPECT_EQ(read.step, ReplaceStep::OpenSource);
    EXPECT_EQ(read.problem, GetParam().problem);
    // Filled beforehand to show that a failed read clears the caller's buffer, so old bytes cannot
    // pass for file content.
    std::string bytes = "old";
    EXPECT_EQ(readFileBytes("f", bytes), ReplaceStep::OpenSource) << "every working file is read the same way";
    EXPECT_EQ(bytes, "");
}

// A link is judged by what it leads to, so the one to /dev/zero counts as a device, whose reading
// would never end. An ASSERT inside make leaves only that lambda, not the test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularFile,
    ::testing::Values(KindCase{"Fifo", [] { ASSERT_EQ(::mkfifo("f", 0644), 0); }, "it is a FIFO, not a regular file"},
                      KindCase{"LinkToDevZero", [] { fs::create_symlink("/dev/zero", "f"); },
                               "it is a character device, not a regular file"},
                      KindCase{"Directory", [] { fs::create_directory("f"); }, "it is a directory, not a regular file"},
                      KindCase{"LoopOfLinks", [] { fs::create_symlink("f", "f"); }, "Too many levels of symbolic links"},
                      KindCase{"Missing", [] {}, "No such file or directory"}),
    test::CaseName());

TEST(RegularFile, IsReadWholeUpToItsBoundAndRefusedOneBytePast) {
    test::ScopedStationDirectory dir;
    test::writeFile("f", std::string(1000, 'x'));
    // The bound is inclusive: 1000 bytes pass a bound of 1000 and fail one of 999, where no
    // partial content is returned.
    const RegularFileRead whole = readRegularFile("f", 1000);
    ASSERT_TRUE(whole.content) << whole.problem;
    EXPECT_EQ(whole.content->size(), 1000u);
    const RegularFileRead over = readRegularFile("f", 999);
    EXPECT_FALSE(over.content);
    EXPECT_EQ(over.problem, "it is larger than 999 bytes");
    fs::create_symlink("f", "link");
    EXPECT_TRUE(readRegularFile("link", 1000).content) << "a link to a regular file is read through";
}

TEST(RegularFile, AFailingReadIsReportedWithItsReason) {
    test::ScopedStationDirectory dir;
    test::writeFile("f", "content");
    FileIo io = FileIo::system();
    // Only the read is replaced, so the file is opened and its kind accepted as usual, and the
    // failure belongs to the ReadSource step.
    io.read = [](int, void*, size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    const RegularFileRead read = readRegularFile("f", OneMiB, io);
    EXPECT_FALSE(read.content);
    EXPECT_EQ(read.step, ReplaceStep::ReadSource);
    // The errno of the failed call is kept in the result, so later calls cannot overwrite the
    // reason.
    EXPECT_EQ(read.error, EIO);
}

} // namespace
} // namespace qvn
