// The real binary replaying recorded traces with --bus=replay: a run recorded on
// --bus=sim replays to the same files and the same trace, warm restarts included;
// a run with other keys stops at the first operation that differs; a cut-off
// recording ends with a clear message; the committed recording still replays.
#include "e2e/station_files.h"
#include "e2e/station_run.h"
#include "results/bench_file.h"
#include "results/working_file_names.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

namespace qvn {
namespace {

namespace fs = std::filesystem;

constexpr int kReplayDiffers = 4;
const std::string kFields = "OX-11<Enter>PT<Enter><Enter><Enter><Enter><Enter><Enter><Enter>R7<Enter>Eve<Enter>";
const std::string kAutomaticTest = "9" + kFields + "s";
// Key 9 on the selection menu ends the program.
const std::string kSingleFrequencyResponse = "211" + kFields + "s9";

std::vector<std::string> stationArgs(const std::string& bus, const std::string& keys) {
    return {"--display=headless", "--clock=virtual", "--start-time=2026-03-02T09:15:00", "--bus=" + bus,
            "--keys=" + keys};
}

// Each bus operation of a trace once, a run of equal polls as as many polls.
std::vector<std::string> busOperations(const std::vector<std::string>& traceLines) {
    std::vector<std::string> operations;
    for (const std::string& line : traceLines) {
        nlohmann::json fields = nlohmann::json::parse(line);
        const std::string op = fields.at("op");
        if (op.rfind("gpib", 0) != 0) continue;
        const uint64_t count = fields.value("count", uint64_t{1});
        fields.erase("t");
        fields.erase("count");
        for (uint64_t i = 0; i < count; ++i) operations.push_back(fields.dump());
    }
    return operations;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The number (from 1) of the first operation where the second run left the first.
size_t firstDifference(const std::vector<std::string>& recorded, const std::vector<std::string>& other) {
    size_t i = 0;
    while (i < recorded.size() && i < other.size() && recorded[i] == other[i]) ++i;
    return i + 1;
}

class ReplayEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const fs::path& dir : {recorded, replayed}) {
            fs::create_directories(dir);
            ASSERT_EQ(test::initStation(dir), 0);
        }
    }
    test::StationRun record(const std::string& keys) {
        test::StationRun run = test::runStation(recorded, stationArgs("sim", keys));
        EXPECT_FALSE(busOperations(run.traceLines).empty()) << run.err;
        return run;
    }
    std::string recording() const { return "replay:" + (recorded / "trace.jsonl").string(); }

    test::ScopedStationDirectory root;
    fs::path recorded = root.path() / "recorded";
    fs::path replayed = root.path() / "replayed";
};

struct RecordedRun {
    const char* name;
    std::string keys;
    friend void PrintTo(const RecordedRun& c, std::ostream* out) { *out << c.name; }
};

class ReplayOfRecordedRuns : public ReplayEndToEnd, public ::testing::WithParamInterface<RecordedRun> {};

TEST_P(ReplayOfRecordedRuns, GiveTheSameFilesByteForByteAndTheSameTrace) {
    const test::StationRun expected = record(GetParam().keys);
    const test::StationRun run = test::runStation(replayed, stationArgs(recording(), GetParam().keys));
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    EXPECT_EQ(run.err, expected.err);
    EXPECT_EQ(run.traceLines, expected.traceLines);
    EXPECT_EQ(test::stationFiles(replayed), test::stationFiles(recorded));
    // The files agree but for the bench: a replayed test is marked as one no instrument measured.
    if (fs::exists(recorded / files::TestBenchFile)) {
        const auto bench = parseBenchFile(test::readFile(replayed / files::TestBenchFile));
        ASSERT_TRUE(bench.has_value());
        EXPECT_EQ(bench->bus, TestBench::Bus::Replay);
        EXPECT_EQ(bench->address, "trace.jsonl");
        EXPECT_EQ(simulatedMark(*bench), "SIMULATED (replay)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayOfRecordedRuns,
    ::testing::Values(RecordedRun{"AutomaticTest", kAutomaticTest + "7"},
                      // The second test comes after a warm restart: the replay goes on where it was.
                      RecordedRun{"TwoTestsAcrossAWarmRestart", kAutomaticTest + kAutomaticTest + "7"},
                      RecordedRun{"SingleRun", kSingleFrequencyResponse}, RecordedRun{"ConditioningRun", "37"}),
    test::CaseName{});

struct ChangedKeys {
    const char* name;
    std::string keys;
    friend void PrintTo(const ChangedKeys& c, std::ostream* out) { *out << c.name; }
};

class ReplayWithOtherKeys : public ReplayEndToEnd, public ::testing::WithParamInterface<ChangedKeys> {};

TEST_P(ReplayWithOtherKeys, StopsAtTheFirstOperationThatDiffers) {
    const std::vector<std::string> expected = busOperations(record(kAutomaticTest + "7").traceLines);
    const fs::path elsewhere = root.path() / "other";
    fs::create_directories(elsewhere);
    ASSERT_EQ(test::initStation(elsewhere), 0);
    const std::vector<std::string> other =
        busOperations(test::runStation(elsewhere, stationArgs("sim", GetParam().keys)).traceLines);
    const size_t differing = firstDifference(expected, other);

    const test::StationRun run = test::runStation(replayed, stationArgs(recording(), GetParam().keys));
    EXPECT_EQ(run.exitCode, kReplayDiffers) << run.err;
    const std::string prefix = "replay differs at operation " + std::to_string(differing) + ": expected ";
    EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    EXPECT_NE(run.err.find(", got gpib"), std::string::npos) << run.err;
    EXPECT_EQ(busOperations(run.traceLines).size(), differing - 1) << "operations after the difference";
}

INSTANTIATE_TEST_SUITE_P(Keys, ReplayWithOtherKeys,
                         ::testing::Values(ChangedKeys{"SingleTestInsteadOfTheWholeTest", kSingleFrequencyResponse},
                                           ChangedKeys{"ThirdHarmonicAlone", "221" + kFields + "s9"},
                                           ChangedKeys{"ConditioningInstead", "37"}),
                         test::CaseName{});

TEST_F(ReplayEndToEnd, RunThatEndsBeforeTheRecordingSaysWhereTheRecordingGoesOn) {
    const size_t firstTest = busOperations(record(kAutomaticTest + "7").traceLines).size();
    // Both recordings start from a station that knows no measurement's length, so their first tests poll alike.
    fs::remove(recorded / files::MeasurementLengths);
    record(kAutomaticTest + kAutomaticTest + "7");
    // After the warm restart that follows the first test, key 7 ends the program.
    const test::StationRun run = test::runStation(replayed, stationArgs(recording(), kAutomaticTest + "7"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.rfind("replay: this run stops after operation " + std::to_string(firstTest) +
                                ", where the recording goes on with gpibStart (line ",
                            0),
              0u)
        << run.err;
}

TEST_F(ReplayEndToEnd, CutOffRecordingEndsWithAClearMessage) {
    record(kAutomaticTest + "7");
    const std::string whole = test::readFile(recorded / "trace.jsonl");
    const size_t cut = whole.find("BLCP20KHZ"); // in the middle of a line, halfway through the test
    ASSERT_NE(cut, std::string::npos);
    test::writeFile(recorded / "trace.jsonl", whole.substr(0, cut));

    const test::StationRun run = test::runStation(replayed, stationArgs(recording(), kAutomaticTest + "7"));
    EXPECT_EQ(run.exitCode, kReplayDiffers) << run.err;
    EXPECT_NE(run.err.find("expected the end of the recording (the last line of "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("trace.jsonl is cut off), got gpib"), std::string::npos) << run.err;
}

TEST_F(ReplayEndToEnd, CommittedRecordingOfASingleRunStillReplays) {
    const fs::path fixture = fs::path(QVN_SOURCE_DIR) / "tests/e2e/fixtures/single_frequency_response_trace.jsonl";
    const test::StationRun run =
        test::runStation(replayed, stationArgs("replay:" + fixture.string(), kSingleFrequencyResponse));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(busOperations(run.traceLines), busOperations(linesOf(test::readFile(fixture))));
    record(kSingleFrequencyResponse);
    // The fixture was recorded with the polls of an older wait, so the replay's
    // measurements last longer in station time: only what it learned of their lengths differs.
    auto replayedFiles = test::stationFiles(replayed);
    auto recordedFiles = test::stationFiles(recorded);
    EXPECT_TRUE(replayedFiles.erase(files::MeasurementLengths));
    EXPECT_TRUE(recordedFiles.erase(files::MeasurementLengths));
    EXPECT_EQ(replayedFiles, recordedFiles);
}

} // namespace
} // namespace qvn
