// Several files replaced without a sync: each target ends old or new, a failure of
// one leaves the others replaced, and no temporary file stays behind.
#include "platform/files/file_replacement.h"

#include "platform/files/disk_reserve.h"

#include "support/case_name.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// Counts every entry, folders and hidden names too, so a leftover temporary shows up as one too
// many.
size_t filesInDirectory() { return size_t(std::distance(fs::directory_iterator("."), fs::directory_iterator())); }

TEST(ReplaceFilesContent, EveryTargetGetsItsContentNewOrReplaced) {
    test::ScopedStationDirectory dir;
    // The old content is far longer than the new "short\n", so a tail left over from it would
    // show.
    test::writeFile("K124507.1", std::string(3000, 'o'));
    // The replacement is a new file renamed into place, so the old mode survives only if it is
    // carried over. This sets an owner-only mode to see that.
    fs::permissions("K124507.1", fs::perms::owner_read | fs::perms::owner_write);
    // The length is passed because the text holds a zero byte: 4 letters, \r, \n, \0 and \xff make
    // 8, while a plain C string would end after 6.
    const std::string binary("line\r\n\0\xff", 8);
    const std::vector<ReplaceStep> steps =
        replaceFilesContent({{"K124507.1", "short\n"}, {"K124507.2", binary}, {"K124507.3", ""}});
    // The result has one step for each target, in the order they were passed.
    EXPECT_EQ(steps, (std::vector<ReplaceStep>(3, ReplaceStep::Done)));
    EXPECT_EQ(test::readFile("K124507.1"), "short\n");
    EXPECT_EQ(fs::status("K124507.1").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::readFile("K124507.2"), binary);
    EXPECT_TRUE(fs::exists("K124507.3"));
    EXPECT_EQ(test::readFile("K124507.3"), "");
    EXPECT_EQ(filesInDirectory(), 3u);
}

TEST(ReplaceFilesContent, AReadOnlyTargetStaysWhileTheOthersAreReplaced) {
    test::ScopedStationDirectory dir;
    test::writeFile("K124507.1", "old 1\n");
    test::writeFile("K124507.2", "old 2\n");
    // A rename needs write permission on the folder, not on the file it replaces, so a read-only
    // target is kept only because its mode is checked.
    fs::permissions("K124507.1", fs::perms::owner_read);
    const std::vector<ReplaceStep> steps = replaceFilesContent({{"K124507.1", "new 1\n"}, {"K124507.2", "new 2\n"}});
    EXPECT_EQ(steps, (std::vector<ReplaceStep>{ReplaceStep::TargetReadOnly, ReplaceStep::Done}));
    EXPECT_EQ(test::readFile("K124507.1"), "old 1\n");
    EXPECT_EQ(test::readFile("K124507.2"), "new 2\n");
    EXPECT_EQ(filesInDirectory(), 2u);
}

TEST(ReplaceFilesContent, AWriteThatFailsPartWayLeavesThatTargetOldAndNoTemporary) {
    test::ScopedStationDirectory dir;
    for (const char* name : {"K124507.1", "K124507.2", "K124507.3"}) test::writeFile(name, "old\n");
    // The disk fills up in the middle of the second file.
    FileIo filling = FileIo::system();
    // Counts bytes across all three files. The first file takes it to 3000, the second gets one
    // write of 500, and at 3500 the next write fails.
    size_t written = 0;
    filling.write = [&written](int fd, const void* buffer, size_t size) -> ssize_t {
        if (written >= 3000 + 500 && written < 6000) {
            errno = ENOSPC;
            // Jumping to 6000 leaves the failing range, so the error comes once and the third file
            // is written normally.
            written = 6000;
            return -1;
        }
        // At most 500 bytes are taken per call, so the writer must go on after a short write until
        // all 3000 bytes are out.
        const size_t part = std::min<size_t>(size, 500);
        written += part;
        return ::write(fd, buffer, part);
    };
    const std::string content(3000, 'n');
    const std::vector<ReplaceStep> steps =
        replaceFilesContent({{"K124507.1", content}, {"K124507.2", content}, {"K124507.3", content}}, filling);
    // The directory holds no disk reserve, so the full disk is not followed by a second try and
    // the step stands.
    EXPECT_EQ(steps, (std::vector<ReplaceStep>{ReplaceStep::Done, ReplaceStep::WriteTemporary, ReplaceStep::Done}));
    EXPECT_EQ(test::readFile("K124507.1"), content);
    EXPECT_EQ(test::readFile("K124507.2"), "old\n");
    EXPECT_EQ(test::readFile("K124507.3"), content);
    EXPECT_EQ(filesInDirectory(), 3u) << "the temporary file must be removed";
}

TEST(ReplaceFilesContent, ATargetInAMissingFolderFailsAlone) {
    test::ScopedStationDirectory dir;
    // The temporary is made beside its target, so a missing folder already fails at its creation,
    // before a byte is written.
    const std::vector<ReplaceStep> steps = replaceFilesContent({{"gone/K124507.1", "1\n"}, {"K124507.2", "2\n"}});
    EXPECT_EQ(steps, (std::vector<ReplaceStep>{ReplaceStep::CreateTemporary, ReplaceStep::Done}));
    EXPECT_EQ(test::readFile("K124507.2"), "2\n");
    EXPECT_EQ(filesInDirectory(), 1u);
}

// The step is the one at which the arranged obstacle must stop the whole group.
struct TogetherCase {
    const char* name;
    std::function<void()> arrange; // makes the second of three targets fail
    ReplaceStep step;
};

class ReplaceFilesTogether : public ::testing::TestWithParam<TogetherCase> {};

// The failing target is the middle one, so the test sees both a target handled before the failure
// and one that comes after it.
TEST_P(ReplaceFilesTogether, ALaterTargetThatCannotBeReplacedLeavesEveryTargetAsItWas) {
    test::ScopedStationDirectory dir;
    for (const char* name : {"thdtext.qvn", "thdline.qvn", "thdhd.qvn"}) test::writeFile(name, "old\n");
    GetParam().arrange();
    // Counted after arrange, which may itself change the directory, so the later comparison sees
    // only what the replacement left.
    const size_t before = filesInDirectory();
    const TogetherReplacement replaced =
        replaceFilesTogether({{"thdtext.qvn", "new\n"}, {"thdline.qvn", "new\n"}, {"thdhd.qvn", "new\n"}});
    EXPECT_EQ(replaced.step, GetParam().step);
    EXPECT_EQ(replaced.failedTarget, "thdline.qvn");
    EXPECT_EQ(test::readFile("thdtext.qvn"), "old\n") << "the first target is not replaced alone";
    EXPECT_EQ(test::readFile("thdhd.qvn"), "old\n");
    EXPECT_EQ(filesInDirectory(), before) << "no temporary is left";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReplaceFilesTogether,
    ::testing::Values(TogetherCase{"readOnly", [] { fs::permissions("thdline.qvn", fs::perms::owner_read); },
                                   ReplaceStep::TargetReadOnly},
                      TogetherCase{"aFolderInTheWay",
                                   [] {
                                       // The file must go first, since a folder cannot be created
                                       // under a name in use. Renaming a file over a folder fails,
                                       // so this obstacle is met only at the rename and not by the
                                       // read-only check.
                                       fs::remove("thdline.qvn");
                                       fs::create_directory("thdline.qvn");
                                   },
                                   ReplaceStep::RenameOverTarget}),
    [](const auto& info) { return info.param.name; });

TEST(ReplaceFilesTogetherAll, EveryTargetGetsItsContent) {
    test::ScopedStationDirectory dir;
    test::writeFile("thdtext.qvn", "old\n");
    // The second target does not exist beforehand, so a group may mix replaced and new files.
    EXPECT_EQ(replaceFilesTogether({{"thdtext.qvn", "values\n"}, {"thdline.qvn", "curve\n"}}).step, ReplaceStep::Done);
    EXPECT_EQ(test::readFile("thdtext.qvn"), "values\n");
    EXPECT_EQ(test::readFile("thdline.qvn"), "curve\n");
    EXPECT_EQ(filesInDirectory(), 2u);
}

// An empty target means the name is not taken for a temporary.
struct TemporaryNameCase {
    const char* name;
    std::optional<std::string> target;
};

class TemporaryTarget : public ::testing::TestWithParam<TemporaryNameCase> {};

TEST_P(TemporaryTarget, NamesTheTargetOfOurTemporariesOnly) {
    EXPECT_EQ(temporaryTarget(GetParam().name), GetParam().target);
}

// A temporary is its target's name plus a dot and six letters or digits. Only that last part is
// cut, so "K1C1101.13.MBIYPg" gives "K1C1101.13". Refused are suffixes of another length, six
// characters with punctuation such as "ab-cd_", and ".abcdef", which would leave an empty target
// name.
INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryTarget,
    ::testing::Values(TemporaryNameCase{"sngrax.qvn.XvGNVb", "sngrax.qvn"},
                      TemporaryNameCase{"K1C1101.13.MBIYPg", "K1C1101.13"},
                      TemporaryNameCase{"0001-2-3.test.a1B2c3", "0001-2-3.test"},
                      TemporaryNameCase{"sngrax.qvn", std::nullopt},
                      TemporaryNameCase{"frhead.qvn.incomplete", std::nullopt},
                      TemporaryNameCase{"notes.qvn.ab-cd_", std::nullopt},
                      TemporaryNameCase{".abcdef", std::nullopt}),
    [](const auto& info) { return test::numberedCaseName(info.index, info.param.name); });

} // namespace
} // namespace qvn

namespace qvn {
namespace {

// A disk full for the first try: the writes fail with ENOSPC until the reserve is gone.
FileIo fullUntilTheReserveIsGone() {
    FileIo io = FileIo::system();
    io.write = [](int fd, const void* buffer, size_t size) -> ssize_t {
        // The reserve file itself is the switch: writes succeed as soon as the code under test has
        // deleted it, so no counter is needed.
        if (std::filesystem::exists(DiskReserveName)) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, buffer, size);
    };
    return io;
}

TEST(DiskReserve, AFullDiskGivesUpTheReserveOnceAndTheFileIsReplaced) {
    test::ScopedStationDirectory dir;
    ASSERT_TRUE(keepDiskReserve());
    EXPECT_EQ(std::filesystem::file_size(DiskReserveName), DiskReserveBytes);
    // The first try fails with ENOSPC, the reserve is deleted, and the second try writes the file.
    // Done is therefore reached only through the retry.
    EXPECT_EQ(replaceFileContent("frhead.qvn", "header\n", fullUntilTheReserveIsGone()), ReplaceStep::Done);
    EXPECT_EQ(test::readFile("frhead.qvn"), "header\n");
    EXPECT_FALSE(std::filesystem::exists(DiskReserveName));

    // The replacement above used up the reserve, so the group case needs a new one.
    ASSERT_TRUE(keepDiskReserve()) << "it comes back once there is room";
    const TogetherReplacement together =
        replaceFilesTogether({{"thdtext.qvn", "new\n"}, {"thdline.qvn", "new\n"}}, fullUntilTheReserveIsGone());
    // Giving up the reserve once is enough for both targets of the group.
    EXPECT_EQ(together.step, ReplaceStep::Done);
    EXPECT_EQ(test::readFile("thdline.qvn"), "new\n");
    EXPECT_FALSE(std::filesystem::exists(DiskReserveName));

    // Without a reserve to give up the failure stands.
    EXPECT_EQ(replaceFileContent("frhead.qvn", "other\n", [] {
                  // These writes fail whatever is deleted, and the reserve is already gone from
                  // the step before, so the failure must be returned and the old header kept.
                  FileIo io = FileIo::system();
                  io.write = [](int, const void*, size_t) -> ssize_t { errno = ENOSPC; return -1; };
                  return io;
              }()),
              ReplaceStep::WriteTemporary);
    EXPECT_EQ(test::readFile("frhead.qvn"), "header\n");
}

TEST(DiskReserve, AnotherFailureThanNoRoomKeepsTheReserve) {
    test::ScopedStationDirectory dir;
    ASSERT_TRUE(keepDiskReserve());
    // The missing folder is an error other than ENOSPC. Freeing space would not help, so the
    // reserve must not be spent on it.
    EXPECT_EQ(replaceFileContent("gone/frhead.qvn", "header\n"), ReplaceStep::CreateTemporary);
    EXPECT_TRUE(std::filesystem::exists(DiskReserveName));
}

} // namespace
} // namespace qvn
