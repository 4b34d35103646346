/*
 * Exercises StationLock::take on temporary station directories: one holder at a time, release at
 * the end of the holder's life, a descriptor handed on through the environment, and lock files
 * that cannot be used. A refusal arrives as a ProgramExit. refusalOf catches it in this process,
 * while refusalAsStationUser catches it in a child that gives up root and sends the message back
 * through a pipe. The parameterised cases put something under the lock's name first, then check
 * the exit code, the message and that it is still there.
 */
#include "station/station_lock.h"

#include "platform/program_exit.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace qvn {
namespace {

// An empty string means that take succeeded. The lock it returned is then a discarded temporary,
// let go at the end of that statement, so a successful call leaves the directory free again.
std::string refusalOf(const std::filesystem::path& dir, const std::string& handedOn = "") {
    try {
        StationLock::take(dir, handedOn);
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code(), static_cast<int>(ExitCode::StationDirectoryInUse));
        return exit.message();
    }
    return "";
}

TEST(StationLock, ASecondTakeIsRefusedNamingTheDirectoryAndTheHolder) {
    test::ScopedStationDirectory dir;
    // The lock needs a name: a temporary would let go at the semicolon and the second take would
    // find the directory free.
    const StationLock first = StationLock::take(dir.path(), "");
    const std::string refusal = refusalOf(dir.path());
    EXPECT_NE(refusal.find("the station directory " + dir.path().string() + " is in use by process " +
                           std::to_string(::getpid())),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find(StationLockName), std::string::npos) << refusal;
}

TEST(StationLock, IsFreeAgainOnceTheHolderLetsGo) {
    test::ScopedStationDirectory dir;
    { const StationLock first = StationLock::take(dir.path(), ""); }
    // The braces above end the first lock's life before this take.
    EXPECT_NO_THROW(StationLock::take(dir.path(), ""));
}

TEST(StationLock, TheDescriptorHandedOnByARestartIsTakenOverAndNoOtherIs) {
    test::ScopedStationDirectory dir;
    const StationLock held = StationLock::take(dir.path(), "");
    held.handOnAcrossRestart();
    // Copied at once, because the variable is gone by the end of this test and getenv's pointer
    // need not outlive its removal.
    const std::string handedOn = std::getenv(HandedOnLockVariable);

    // Another file's descriptor, or one that is not open, does not stand for the lock.
    const int other = ::open(dir.path().c_str(), O_RDONLY);
    // With held still alive, each of these is refused as in use, just as with no descriptor at
    // all: the directory's own descriptor, a number not expected to be open, and a number with
    // text after it.
    EXPECT_NE(refusalOf(dir.path(), std::to_string(other)), "");
    EXPECT_NE(refusalOf(dir.path(), "999"), "");
    EXPECT_NE(refusalOf(dir.path(), "4x"), "");
    ::close(other);

    // held still has the lock here, so this can succeed only through the descriptor handed on.
    EXPECT_NO_THROW(StationLock::take(dir.path(), handedOn)) << "the restarted program holds on";
    EXPECT_EQ(std::getenv(HandedOnLockVariable), nullptr) << "nothing the station starts finds it";
}

// A lock that is there but cannot be held is refused with the reason, never
// passed over, and a link is never followed into its target.
struct UnusableLock {
    const char* name;
    void (*make)(const std::filesystem::path& lock); // in the station directory
    // The end of the refusal, after the lock's path and a colon.
    const char* reason;
};

constexpr const char* TargetContent = "the operator's own file\n";

void makeDirectory(const std::filesystem::path& lock) { std::filesystem::create_directory(lock); }
void makeDanglingLink(const std::filesystem::path& lock) { std::filesystem::create_symlink("nowhere", lock); }
void makeLinkToFile(const std::filesystem::path& lock) {
    test::writeFile((lock.parent_path() / "target.txt").string(), TargetContent);
    std::filesystem::create_symlink("target.txt", lock);
}
void makeUnreadable(const std::filesystem::path& lock) {
    test::writeFile(lock.string(), "12\n");
    std::filesystem::permissions(lock, std::filesystem::perms::none);
}
void makeFifo(const std::filesystem::path& lock) { ::mkfifo(lock.c_str(), 0644); }

class UnusableStationLock : public ::testing::TestWithParam<UnusableLock> {};

// The refusal's exit code and line, taken in a child process that, as root,
// runs as nobody in a directory open to all, so that an unreadable file is one.
std::pair<int, std::string> refusalAsStationUser(const std::filesystem::path& dir) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {-1, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group goes first, since a process that has given up root may no longer change it. If
        // either call fails the child ends with 99 and no message, which the caller's checks
        // report.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        int code = 0;
        std::string message;
        try {
            StationLock::take(dir, "");
        } catch (const ProgramExit& exit) {
            code = exit.code();
            message = exit.message();
        }
        (void)!::write(pipeFds[1], message.data(), message.size());
        ::_exit(code);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[512];
    // End of file comes only when every write end is closed, so the parent closes its own before
    // this loop. Reading before waitpid keeps a child from blocking on a full pipe while the
    // parent waits for it.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and counts as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, message};
}

TEST_P(UnusableStationLock, IsRefusedSayingWhyAndLeavesWhatIsThereAlone) {
    const UnusableLock& c = GetParam();
    test::ScopedStationDirectory dir;
    // The child may run as nobody, who must be able to enter a directory made by the user running
    // the tests.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::filesystem::path lock = dir.path() / StationLockName;
    c.make(lock);

    const auto [code, message] = refusalAsStationUser(dir.path());
    EXPECT_EQ(code, static_cast<int>(ExitCode::StationLockNotTaken)) << message;
    EXPECT_EQ(message, "qvn-station: cannot take the station lock " + lock.string() + ": " + c.reason);
    if (std::filesystem::exists(dir.path() / "target.txt")) {
        EXPECT_EQ(test::readFile((dir.path() / "target.txt").string()), TargetContent) << "the link's target is untouched";
    }
    // exists follows links and is false for the dangling one, so the link itself is asked about
    // first.
    EXPECT_TRUE(std::filesystem::is_symlink(lock) || std::filesystem::exists(lock)) << "the lock is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableStationLock,
    ::testing::Values(UnusableLock{"Directory", makeDirectory, "it is a directory"},
                      UnusableLock{"DanglingSymbolicLink", makeDanglingLink, "it is a symbolic link"},
                      UnusableLock{"SymbolicLinkToAFile", makeLinkToFile, "it is a symbolic link"},
                      UnusableLock{"UnreadableFile", makeUnreadable, "Permission denied"},
                      UnusableLock{"Fifo", makeFifo, "it is not a regular file"}),
    test::CaseName{});

TEST(StationLock, ADirectoryThatIsNoStationsGetsNoLockMade) {
    test::ScopedStationDirectory dir;
    EXPECT_NO_THROW(StationLock::take(dir.path(), "", false));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / StationLockName));
    test::writeFile((dir.path() / StationLockName).string(), "");
    // The same call with false does hold a lock file that is already there, even an empty one, so
    // the next take is refused.
    const StationLock held = StationLock::take(dir.path(), "", false);
    EXPECT_NE(refusalOf(dir.path()), "") << "a lock that is there is taken all the same";
}

} // namespace
} // namespace qvn
