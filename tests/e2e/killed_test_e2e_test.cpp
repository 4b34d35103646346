// A station killed at any moment of an automatic test leaves no debris and no
// mixed set: after the next start no temporary file of the station is left,
// and a header without the incomplete mark always stands beside the curves and
// values of its own roll. A test that ends early on the bus leaves the mark.
#include "e2e/automatic_test_run.h"
#include "e2e/station_process.h"
#include "platform/files/file_replacement.h"
#include "results/header_file.h"
#include "results/incomplete_test_mark.h"
#include "results/working_file_names.h"
#include "storage/archive_spool.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace qvn {
namespace {

namespace fs = std::filesystem;

constexpr int Kills = 100;
// Three rolls in turn, so the files of the roll before always differ from the new ones.
const std::vector<std::string> Rolls{"01", "02", "03"};

// The files the reductions of an automatic test write.
const std::vector<std::string> ReductionOutputs{
    "graftst.qvn", "frnodata.qvn", "frline.qvn", "frtest.qvn", "nsline.qvn", "nstext.qvn", "mxline.qvn",
    "mxtext.qvn",  "snline.qvn",   "sntext.qvn", "flline.qvn", "fltext.qvn", "dpline.qvn", "dptext.qvn"};

std::vector<std::string> testArgs(const std::string& keys, const std::string& bus = "sim") {
    return {"--display=headless", "--clock=virtual", "--start-time=1980-01-02T02:03:55", "--bus=" + bus,
            "--keys=" + keys};
}

std::string rollKeys(const std::string& roll) { return test::automaticTestKeys({.rollNumber = roll}) + "7"; }

// What a whole test of each roll leaves, from a directory of its own.
std::map<std::string, std::map<std::string, std::string>> completeResults(const fs::path& root) {
    std::map<std::string, std::map<std::string, std::string>> results;
    for (const std::string& roll : Rolls) {
        const fs::path dir = root / ("roll-" + roll);
        fs::create_directories(dir);
        EXPECT_EQ(test::initStation(dir), 0);
        EXPECT_EQ(test::runStation(dir, testArgs(rollKeys(roll)), {"TZ=UTC"}).exitCode, 0);
        for (const std::string& name : ReductionOutputs) results[roll][name] = test::readFile(dir / name);
    }
    return results;
}

std::vector<std::string> staleTemporaries(const fs::path& dir) {
    std::vector<std::string> found;
    for (const fs::path& folder : {dir, dir / SpoolFolderName}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file() && temporaryTarget(entry.path().filename().string()))
                found.push_back(entry.path().filename().string());
    }
    return found;
}

int wholeRunMicroseconds(const fs::path& dir) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(test::runStation(dir, testArgs(rollKeys(Rolls[0])), {"TZ=UTC"}).exitCode, 0);
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

TEST(KilledTest, NoDebrisAfterTheNextStartAndNeverAHeaderOverAnotherRollsCurvesWithoutTheMark) {
    test::ScopedStationDirectory root;
    const auto complete = completeResults(root.path());
    const fs::path dir = root.path() / "station";
    fs::create_directories(dir);
    ASSERT_EQ(test::initStation(dir), 0);
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> moment(0, wholeRunMicroseconds(dir));
    int marked = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::string roll = Rolls[static_cast<size_t>(kill + 1) % Rolls.size()];
        const pid_t station = test::startStationProcess(dir, testArgs(rollKeys(roll)), "killed");
        ASSERT_GT(station, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(station, SIGKILL);
        ::waitpid(station, nullptr, 0);

        const test::StationRun next = test::runStation(dir, testArgs("7"), {"TZ=UTC"});
        ASSERT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(staleTemporaries(dir), std::vector<std::string>{});
        const fs::path header = dir / files::RollHeader;
        if (testMarkedIncomplete(header.string())) {
            ++marked;
        } else if (fs::exists(header)) {
            std::string headerRoll = parseHeaderText(test::readFile(header)).rollNumber;
            headerRoll.erase(headerRoll.find_last_not_of(' ') + 1);
            ASSERT_TRUE(complete.count(headerRoll)) << headerRoll;
            for (const std::string& name : ReductionOutputs)
                EXPECT_EQ(test::readFile(dir / name), complete.at(headerRoll).at(name))
                    << name << " is not of roll " << headerRoll << ", whose header stands unmarked";
        }
        if (HasFailure()) break;
    }
    RecordProperty("killedWithTheMark", marked);
}

TEST(KilledTest, ATestThatEndsEarlyOnTheBusLeavesItsHeaderMarkedIncomplete) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    ASSERT_EQ(test::runStation(dir.path(), testArgs(rollKeys("01")), {"TZ=UTC"}).exitCode, 0);
    EXPECT_FALSE(testMarkedIncomplete(files::RollHeader)) << "a whole test is complete";
    // The bus will not start: the sequence ends at once, after the header is written.
    test::writeFile("stops.json", R"({"failures": [{"op": "gpibStart", "nth": 1, "result": 1}]})");
    const test::StationRun early = test::runStation(dir.path(), testArgs(rollKeys("02"), "sim:stops.json"), {"TZ=UTC"});
    EXPECT_EQ(parseHeaderText(test::readFile(files::RollHeader)).rollNumber.substr(0, 2), "02") << "the new header";
    EXPECT_TRUE(testMarkedIncomplete(files::RollHeader)) << early.err;
}

} // namespace
} // namespace qvn
