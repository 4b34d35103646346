// The README's exit-code table on the real binary: one run for each reason a
// code stands for, and every code but 0 comes with one line on standard error
// that says why.
#include "e2e/automatic_test_run.h"
#include "station/station_lock.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

struct ExitCase {
    const char* name;
    std::function<void()> arrange; // in the initialised station directory
    std::vector<std::string> args;
    int code;
    const char* why; // part of the line on standard error (empty for code 0)
};

class ExitCodes : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodes, EachReasonEndsWithItsCodeAndSaysWhy) {
    const ExitCase& c = GetParam();
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    if (c.arrange) c.arrange();
    const test::StationRun run = test::runStation(dir.path(), c.args, {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, c.code) << run.err;
    if (c.code == 0) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    }
}

std::vector<std::string> headless(const std::string& keys, const std::string& bus = "sim") {
    return test::headlessArgs(keys, bus);
}

// The header of an earlier roll that may not be replaced (as on a read-only medium).
void readOnlyHeader() {
    test::writeFile("frhead.qvn", "Ja01/80\n01:00\n");
    fs::permissions("frhead.qvn", fs::perms::owner_read | fs::perms::group_read);
}

// Another station holds the directory: this test process takes its lock.
void stationAlreadyRunning() {
    static int held = -1;
    if (held >= 0) ::close(held);
    held = ::open(StationLockName, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ::flock(held, LOCK_EX | LOCK_NB);
}

// The archive's log is a folder: the file manager cannot open it at the end of the test.
void logCannotBeOpened() { fs::create_directory("recovery.log"); }

void lostLinkScenario() {
    test::writeFile("lost.json", R"({"failures":[{"op":"gpibEnter","addr":"28","result":7}]})");
}

// The test set cannot measure the roll: it answers the first measurement's serial poll with 40h.
void untestableRollScenario() { test::writeFile("untestable.json", R"({"status": {"FRCP40HzLLW1O3SB": 64}})"); }

// A folder in the place of the frequency response's capture.
void captureInTheWay() { fs::create_directory("frgrax.qvn"); }

INSTANTIATE_TEST_SUITE_P(
    Table, ExitCodes,
    ::testing::Values(
        ExitCase{"Key7", nullptr, headless("7"), 0, ""},
        ExitCase{"Help", nullptr, {"--help"}, 0, ""},
        ExitCase{"HeaderCannotBeReplaced", readOnlyHeader, headless(test::automaticTestKeys()), 1,
                 "cannot create frhead.qvn"},
        ExitCase{"UntestableRoll", untestableRollScenario,
                 headless(test::automaticTestKeys(), "sim:untestable.json"), 0, ""},
        ExitCase{"CaptureCannotBeCreated", captureInTheWay, headless(test::automaticTestKeys()), 1,
                 "cannot create frgrax.qvn"},
        ExitCase{"ArchiveLogNotSetUp", logCannotBeOpened, headless(test::automaticTestKeys()), 1,
                 "Cannot open log file, islogopen error 21"},
        ExitCase{"BadOption", nullptr, {"--display=nowhere"}, 2, "--display"},
        ExitCase{"KeyScriptExhausted", nullptr, headless("1"), 3, "key script exhausted"},
        ExitCase{"GpibLinkLost", lostLinkScenario, headless(test::automaticTestKeys() + "7", "sim:lost.json"), 5,
                 "Test stopped: "},
        ExitCase{"StationDirectoryInUse", stationAlreadyRunning, headless("7"), 6, "is in use by process"}),
    test::CaseName{});

} // namespace
} // namespace qvn
