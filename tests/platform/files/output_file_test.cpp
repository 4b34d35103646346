// The output a person names: a regular file is replaced whole or not at all
// (the link to it kept), a FIFO written through, anything else left alone.
#include "platform/files/output_file.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// Counts whatever lies in the current directory, so a forgotten temporary changes the number.
size_t entries() { return size_t(std::distance(fs::directory_iterator("."), fs::directory_iterator())); }

TEST(OutputFile, ANewFileAppearsOnlyWhenCommitted) {
    test::ScopedStationDirectory dir;
    {
        // The inner block ends the object's life before the checks, so they also cover what its
        // destructor leaves behind.
        OutputFile file("new.csv");
        ASSERT_TRUE(file.isOpen()) << file.problem();
        EXPECT_FALSE(file.streams());
        ASSERT_TRUE(file.write("a,b\r\n"));
        EXPECT_FALSE(fs::exists("new.csv")) << "the whole output or nothing";
        ASSERT_TRUE(file.commit()) << file.problem();
    }
    EXPECT_EQ(test::readFile("new.csv"), "a,b\r\n");
    EXPECT_EQ(entries(), 1u) << "no temporary left";
    {
        // Destroyed without a commit, this object must drop its half-written output and its
        // temporary.
        OutputFile abandoned("new.csv");
        ASSERT_TRUE(abandoned.write("half"));
    }
    EXPECT_EQ(test::readFile("new.csv"), "a,b\r\n") << "an output not committed leaves the file as it was";
    EXPECT_EQ(entries(), 1u);
}

TEST(OutputFile, ALinkStaysALinkAndItsFileKeepsItsMode) {
    test::ScopedStationDirectory dir;
    test::writeFile("kept.csv", "old");
    fs::permissions("kept.csv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("kept.csv", "link.csv");
    // This link points to a file that does not exist yet. The commit must create made.csv and not
    // put a file in the link's place.
    fs::create_symlink("made.csv", "dangling.csv");
    for (const char* name : {"link.csv", "dangling.csv"}) {
        OutputFile file(name);
        // Each link's own name is written as the content, so the checks below show which link led
        // to which file.
        ASSERT_TRUE(file.write(name) && file.commit()) << file.problem();
    }
    EXPECT_TRUE(fs::is_symlink("link.csv"));
    EXPECT_TRUE(fs::is_symlink("dangling.csv"));
    EXPECT_EQ(test::readFile("kept.csv"), "link.csv");
    EXPECT_EQ(test::readFile("made.csv"), "dangling.csv");
    // The group-read bit was set on purpose, so a replacement that took a default or owner-only
    // mode would be noticed.
    EXPECT_EQ(fs::status("kept.csv").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(OutputFile, AFifoIsWrittenThroughAndStaysAFifo) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    std::string read;
    // Opening a FIFO normally waits for the other end, so the reader needs its own thread, started
    // before the output is opened.
    std::thread reader([&] { read = test::readFile("fifo"); });
    {
        OutputFile file("fifo");
        EXPECT_TRUE(file.streams());
        EXPECT_TRUE(file.write("through") && file.commit()) << file.problem();
    }
    // The reader sees the end of the file only when the writer is closed, so the join comes after
    // the block. The string may be compared only after the join, as the thread writes it.
    reader.join();
    EXPECT_EQ(read, "through");
    EXPECT_TRUE(fs::is_fifo("fifo"));
    EXPECT_EQ(entries(), 1u);
}

// As `>> file` hands it over: the descriptor itself is written, at its end, and the file stays the same file.
TEST(OutputFile, ADescriptorByNameIsWrittenThroughAsGiven) {
    test::ScopedStationDirectory dir;
    test::writeFile("given.csv", "kept\n");
    // The inode number tells whether the file was written in place, since a replacement by rename
    // would bring another one.
    const ino_t inode = [] {
        struct stat st {};
        ::stat("given.csv", &st);
        return st.st_ino;
    }();
    // With O_APPEND each write lands at the end, after "kept\n".
    const int fd = ::open("given.csv", O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    const std::string name = "/dev/fd/" + std::to_string(fd);
    EXPECT_TRUE(outputStreams(name));
    {
        OutputFile file(name);
        EXPECT_TRUE(file.streams());
        EXPECT_TRUE(file.write("added\n") && file.commit()) << file.problem();
    }
    // OutputFile must not close a descriptor it was given, because the caller goes on using it.
    EXPECT_EQ(::write(fd, "after\n", 6), 6) << "the given descriptor is still open";
    ::close(fd);
    EXPECT_EQ(test::readFile("given.csv"), "kept\nadded\nafter\n");
    struct stat st {};
    ::stat("given.csv", &st);
    EXPECT_EQ(st.st_ino, inode);
    // The same file under its plain name is not streamed but replaced on commit.
    EXPECT_FALSE(outputStreams("given.csv"));
    // No descriptor 999 is open in the test, so the system's reason for a bad descriptor is
    // reported.
    EXPECT_EQ(OutputFile("/dev/fd/999").problem(), "cannot write /dev/fd/999: Bad file descriptor");
}

TEST(OutputFile, WhatCannotBeWrittenSaysWhyAndLeavesTheTargetAlone) {
    test::ScopedStationDirectory dir;
    fs::create_directory("folder");
    EXPECT_EQ(OutputFile("folder").problem(),
              "cannot write folder: it is a directory (only a file, a character device or a FIFO is written)");
    EXPECT_EQ(OutputFile("missing/x.csv").problem(), "cannot create missing/x.csv: No such file or directory");
    test::writeFile("marked.csv", "kept");
    // The refusal comes from the mode bits, since the system itself would let root write here.
    fs::permissions("marked.csv", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(OutputFile("marked.csv").problem(), "cannot write marked.csv: it is read-only") << "even for root";
    EXPECT_EQ(test::readFile("marked.csv"), "kept");
    // A link to itself can never be resolved, so the error must be reported and not followed
    // without end.
    fs::create_symlink("loop", "loop");
    EXPECT_EQ(OutputFile("loop").problem(), "cannot write loop: Too many levels of symbolic links");
    OutputFile full("/dev/full");
    EXPECT_TRUE(full.streams());
    // The device refuses every write for lack of space. The failure may show at the write or at
    // the commit, so the two are checked together.
    EXPECT_FALSE(full.write("x") && full.commit());
    EXPECT_EQ(full.problem(), "cannot write /dev/full: No space left on device");

    // A directory that took the file's place while the output was written is not renamed over.
    OutputFile replaced("late.csv");
    // The name is free when the output is opened, so the folder made next can be noticed only at
    // the commit.
    ASSERT_TRUE(replaced.write("late"));
    fs::create_directory("late.csv");
    EXPECT_FALSE(replaced.commit());
    EXPECT_EQ(replaced.problem(), "cannot write late.csv: it became a directory meanwhile, left as it is");
    EXPECT_TRUE(fs::is_directory("late.csv"));
}

} // namespace
} // namespace qvn
