/*
 * Checks that a station directory has one holder at a time: a second take is refused with a
 * ProgramExit, letting go frees the directory, and a restarted program can take over the lock it
 * held. The takeover passes a descriptor number as text through an environment variable.
 */
#include "station/station_lock.h"

#include "platform/program_exit.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace qvn {
namespace {

// Gives the refusal's message, or an empty string when the lock was granted; a lock granted here
// is a temporary and is let go at once.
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
    const StationLock first = StationLock::take(dir.path(), "");
    const std::string refusal = refusalOf(dir.path());
    // The holder named is this very process, so a second take is refused even within one process.
    EXPECT_NE(refusal.find("the station directory " + dir.path().string() + " is in use by process " +
                           std::to_string(::getpid())),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find(StationLockName), std::string::npos) << refusal;
}

TEST(StationLock, IsFreeAgainOnceTheHolderLetsGo) {
    test::ScopedStationDirectory dir;
    { const StationLock first = StationLock::take(dir.path(), ""); }
    EXPECT_NO_THROW(StationLock::take(dir.path(), ""));
}

TEST(StationLock, TheDescriptorHandedOnByARestartIsTakenOverAndNoOtherIs) {
    test::ScopedStationDirectory dir;
    const StationLock held = StationLock::take(dir.path(), "");
    held.handOnAcrossRestart();
    // Copied into a string now, because the variable is gone after the takeover below.
    const std::string handedOn = std::getenv(HandedOnLockVariable);

    // Another file's descriptor, or one that is not open, does not stand for the lock.
    const int other = ::open(dir.path().c_str(), O_RDONLY);
    EXPECT_NE(refusalOf(dir.path(), std::to_string(other)), "");
    EXPECT_NE(refusalOf(dir.path(), "999"), "");
    // Digits followed by other text are not read as descriptor 4.
    EXPECT_NE(refusalOf(dir.path(), "4x"), "");
    ::close(other);

    // `held` is still alive here, so without the handed-on number this take would be refused.
    EXPECT_NO_THROW(StationLock::take(dir.path(), handedOn)) << "the restarted program holds on";
    EXPECT_EQ(std::getenv(HandedOnLockVariable), nullptr) << "nothing the station starts finds it";
}

} // namespace
} // namespace qvn
