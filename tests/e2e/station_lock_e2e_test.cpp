// Two stations started in one directory: the second is refused at once with
// a message naming the directory and the station that holds it, and no test
// is stored twice.
#include "e2e/automatic_test_run.h"
#include "e2e/station_process.h"
#include "station/station_lock.h"
#include "storage/archive_fixture.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qvn {
namespace {

constexpr int StationDirectoryInUse = 6;

// The station at a pace at which a whole test lasts a few seconds, so a second
// station can be started while the first one measures.
std::vector<std::string> pacedArgs(const std::string& keys) {
    return {"--display=headless", "--clock=scaled:100", "--start-time=1980-01-02T02:03:55", "--bus=sim",
            "--keys=" + keys, "--trace=first-trace.jsonl"};
}

// The lock file names the holder once it holds the directory.
bool holds(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(StationLockName) && test::readFile(StationLockName) == std::to_string(pid) + "\n")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(StationLockE2e, ASecondStationInTheDirectoryIsRefusedAndNoTestIsStoredTwice) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    const pid_t first = test::startStationProcess(dir.path(), pacedArgs(test::automaticTestKeys() + "7"), "first");
    ASSERT_TRUE(holds(first));

    const test::StationRun second =
        test::runStation(dir.path(), test::headlessArgs(test::automaticTestKeys({.rollNumber = "08"}) + "7"),
                         {"TZ=UTC"});
    const int init = test::initStation(dir.path());
    bool firstStillRuns = ::waitpid(first, nullptr, WNOHANG) == 0;
    int status = 0;
    ::waitpid(first, &status, 0);

    ASSERT_TRUE(firstStillRuns) << "the first station was busy with its test while the second was refused";
    EXPECT_EQ(second.exitCode, StationDirectoryInUse);
    EXPECT_EQ(second.err, "qvn-station: the station directory " + dir.path().string() + " is in use by process " +
                              std::to_string(first) + " (" + StationLockName +
                              "): one station runs in a directory\n");
    EXPECT_TRUE(second.traceLines.empty()) << "the refused station touched nothing";
    EXPECT_EQ(init, 0) << "init does not wait for the station";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << test::readFile("first-err.txt");

    const auto stored = test::archivedRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].record.load(ArchiveField::RollNumber), "07");
}

TEST(StationLockE2e, AWarmRestartKeepsTheLockForTheRestartedStation) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    // Key 6 restarts the station, which takes over its own lock and ends on key 7.
    const test::StationRun run = test::runHeadless(dir.path(), "67");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(test::operationsOf(run).size(), 0u);
}

TEST(StationLockE2e, ALinkInPlaceOfTheLockStopsTheStationAndItsTargetIsUntouched) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeFile(dir.path() / "notes.txt", "kept as it is\n");
    std::filesystem::create_symlink("notes.txt", dir.path() / StationLockName);
    const test::StationRun run = test::runStation(dir.path(), test::headlessArgs("7"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "qvn-station: cannot take the station lock " + (dir.path() / StationLockName).string() +
                           ": it is a symbolic link\n");
    EXPECT_EQ(test::readFile(dir.path() / "notes.txt"), "kept as it is\n");
    EXPECT_TRUE(run.traceLines.empty()) << "the refused station touched nothing";
}

} // namespace
} // namespace qvn
