// The real binaries: the whole automatic test over qvn-benchsim on loopback or a
// pseudo-terminal (--bus=prologix), behind the genuine adapter or a clone, against
// the same test in process (--bus=sim), and the test stopped by a bench that goes away.
#include "e2e/benchsim_process.h"
#include "e2e/station_run.h"
#include "results/bench_file.h"
#include "results/working_file_names.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// Key 9, the ten fields (roll number "R7"), 's'; after the restart key 7 ends the program.
const std::string kWholeTestKeys =
    "9OX-11<Enter>PT<Enter><Enter><Enter><Enter><Enter><Enter><Enter>R7<Enter>Eve<Enter>s7";

std::vector<std::string> stationArgs(const std::string& bus, const std::string& clock = "virtual",
                                     const std::string& keys = kWholeTestKeys) {
    return {"--display=headless", "--clock=" + clock, "--start-time=2026-03-02T09:15:00", "--bus=" + bus,
            "--keys=" + keys};
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The automatic test is reached from key 9 once the identification screen starts it.
bool ranTheTest(const test::StationRun& run) { return contains(run.traceLines, "\"op\":\"gpibInitBoard\""); }

std::vector<fs::path> captureFiles(const fs::path& dir) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.find("grax.qvn") != std::string::npos || name == "frhead.qvn") names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BenchsimEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(inProcess);
        fs::create_directories(overSocket);
        ASSERT_EQ(test::initStation(inProcess), 0);
        ASSERT_EQ(test::initStation(overSocket), 0);
    }
    test::ScopedStationDirectory root;
    fs::path inProcess = root.path() / "sim";
    fs::path overSocket = root.path() / "prologix";
};

TEST_F(BenchsimEndToEnd, WholeTestOverTheSocketGivesTheSameTraceAndCaptures) {
    const test::StationRun expected = test::runStation(inProcess, stationArgs("sim"));
    ASSERT_TRUE(ranTheTest(expected)) << expected.err;
    ASSERT_TRUE(contains(expected.traceLines, "\"op\":\"warmRestart\"")) << expected.err;

    test::BenchsimProcess bench(overSocket);
    ASSERT_TRUE(bench.running());
    const test::StationRun run = test::runStation(overSocket, stationArgs(bench.busOption()));
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    EXPECT_EQ(run.err, expected.err);
    ASSERT_EQ(run.traceLines.size(), expected.traceLines.size());
    for (size_t i = 0; i < run.traceLines.size(); ++i) ASSERT_EQ(run.traceLines[i], expected.traceLines[i]) << i;

    const std::vector<fs::path> captures = captureFiles(inProcess);
    EXPECT_EQ(captureFiles(overSocket), captures);
    EXPECT_GE(captures.size(), 7u); // the header and the six captures
    for (const fs::path& name : captures)
        EXPECT_EQ(test::readFile(overSocket / name), test::readFile(inProcess / name)) << name;

    // Each test knows its bench: the one over the socket the adapter, by its own answer to ++ver.
    const auto real = parseBenchFile(test::readFile(overSocket / files::TestBenchFile));
    ASSERT_TRUE(real.has_value());
    EXPECT_EQ(real->bus, TestBench::Bus::Prologix);
    EXPECT_EQ("prologix:" + real->address, bench.busOption());
    EXPECT_NE(real->adapter.find("Prologix"), std::string::npos) << real->adapter;
    EXPECT_FALSE(simulatedBench(*real));
    const auto simulated = parseBenchFile(test::readFile(inProcess / files::TestBenchFile));
    ASSERT_TRUE(simulated.has_value());
    EXPECT_TRUE(simulatedBench(*simulated));
    EXPECT_EQ(simulated->adapter, "");
}

// The status polls of each test in a trace (a test begins at its board initialisation).
std::vector<uint64_t> statusPollsPerTest(const std::vector<std::string>& traceLines) {
    std::vector<uint64_t> polls;
    for (const std::string& line : traceLines) {
        const auto record = nlohmann::json::parse(line);
        if (record["op"] == "gpibInitBoard") polls.push_back(0);
        if (record["op"] == "gpibStatus" && !polls.empty()) polls.back() += record.value("count", uint64_t{1});
    }
    return polls;
}

// The second test polls slowly until shortly before each length the first one
// taught; the bench counts its time by the same lengths, so both buses still agree.
TEST_F(BenchsimEndToEnd, ASecondTestPollsByTheLengthsTheFirstTaughtAndBothBusesAgree) {
    const std::string twoTests = kWholeTestKeys.substr(0, kWholeTestKeys.size() - 1) + kWholeTestKeys;
    const test::StationRun expected = test::runStation(inProcess, stationArgs("sim", "virtual", twoTests));
    const std::vector<uint64_t> polls = statusPollsPerTest(expected.traceLines);
    ASSERT_EQ(polls.size(), 2u) << expected.err;
    EXPECT_LT(polls[1] * 4, polls[0]);

    test::BenchsimProcess bench(overSocket);
    ASSERT_TRUE(bench.running());
    const test::StationRun run = test::runStation(overSocket, stationArgs(bench.busOption(), "virtual", twoTests));
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    EXPECT_EQ(run.traceLines, expected.traceLines);
    EXPECT_EQ(test::readFile(overSocket / "measurement-lengths.qvn"), test::readFile(inProcess / "measurement-lengths.qvn"));
}

struct CloneLink {
    const char* name;
    std::vector<std::string> options;
    friend void PrintTo(const CloneLink& c, std::ostream* out) { *out << c.name; }
};

class CloneAdapterEndToEnd : public BenchsimEndToEnd, public ::testing::WithParamInterface<CloneLink> {};

// The clone is deaf after each connection and holds 64 input bytes while it works; its IFC clears nothing.
TEST_P(CloneAdapterEndToEnd, WholeTestGivesTheSameTraceAndCapturesAsInProcess) {
    const test::StationRun expected = test::runStation(inProcess, stationArgs("sim"));
    ASSERT_TRUE(contains(expected.traceLines, "\"op\":\"warmRestart\"")) << expected.err;

    test::BenchsimProcess bench(overSocket, GetParam().options);
    ASSERT_TRUE(bench.running());
    const test::StationRun run = test::runStation(overSocket, stationArgs(bench.busOption()));
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    EXPECT_EQ(run.err, expected.err);
    EXPECT_EQ(run.traceLines, expected.traceLines);
    const std::vector<fs::path> captures = captureFiles(inProcess);
    EXPECT_EQ(captureFiles(overSocket), captures);
    for (const fs::path& name : captures)
        EXPECT_EQ(test::readFile(overSocket / name), test::readFile(inProcess / name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Links, CloneAdapterEndToEnd,
    ::testing::Values(CloneLink{"Tcp", {"--adapter=ar488"}}, CloneLink{"PseudoTerminal", {"--adapter=ar488", "--pty"}}),
    test::CaseName{});

TEST_F(BenchsimEndToEnd, BenchGoneInTheMiddleStopsTheTestWithAClearMessage) {
    test::BenchsimProcess bench(overSocket);
    ASSERT_TRUE(bench.running());
    std::atomic<bool> stationDone{false};
    // Killed once the frequency response measurement runs: the station waits for its service request.
    std::thread killer([&] {
        while (!stationDone) {
            if (test::readFile(overSocket / "trace.jsonl").find("FRCP40HzLLW1O3SB") != std::string::npos) {
                bench.kill();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Slow enough on the station's clock for the kill to land in the middle.
    const test::StationRun run = test::runStation(overSocket, stationArgs(bench.busOption(), "scaled:20"));
    stationDone = true;
    killer.join();
    ASSERT_TRUE(ranTheTest(run)) << run.err;

    EXPECT_EQ(run.exitCode, 5) << "a stopped test, not the end by key 7: " << run.err;
    EXPECT_NE(run.err.find("GPIB adapter 127.0.0.1:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the connection was closed"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("key script exhausted"), std::string::npos) << run.err;
    EXPECT_FALSE(contains(run.traceLines, "\"op\":\"warmRestart\""));
    EXPECT_FALSE(contains(run.traceLines, "BLCP220SEC")) << "the test went on without its bench";
}

// The check before the test finds nobody at the adapter's port: the test stops before its
// identification screen, the reason on the screen until a key, and no device is addressed.
TEST_F(BenchsimEndToEnd, NoAdapterListeningStopsTheTestBeforeItsIdentificationAndAddressesNoDevice) {
    test::BenchsimProcess bench(overSocket);
    ASSERT_TRUE(bench.running());
    const std::string bus = bench.busOption();
    bench.kill(); // its port is free again and nobody answers there
    const test::StationRun run =
        test::runStation(overSocket, {"--display=headless", "--clock=virtual", "--bus=" + bus, "--keys=9 7"});
    EXPECT_EQ(run.exitCode, 0) << "back at the main menu, key 7: " << run.err;
    EXPECT_NE(run.out.find("GPIB adapter: cannot connect to 127.0.0.1:"), std::string::npos) << run.out;
    EXPECT_FALSE(ranTheTest(run)) << run.err;
    EXPECT_FALSE(contains(run.traceLines, "\"op\":\"gpibRemote\""));
    EXPECT_FALSE(contains(run.traceLines, "\"op\":\"gpibOutput\""));
}

// Main-menu key 3 winds the tape back and forth with 55 transport codes and then key 7 ends the program.
std::vector<std::string> conditioningArgs(const std::string& bus, const std::string& clock = "virtual") {
    return {"--display=headless", "--clock=" + clock, "--bus=" + bus, "--keys=37"};
}

TEST_F(BenchsimEndToEnd, ConditioningRunOverTheSocketGivesTheSameTrace) {
    const test::StationRun expected = test::runStation(inProcess, conditioningArgs("sim"));
    ASSERT_TRUE(contains(expected.traceLines, "B400400")) << expected.err;
    test::BenchsimProcess bench(overSocket);
    ASSERT_TRUE(bench.running());
    const test::StationRun run = test::runStation(overSocket, conditioningArgs(bench.busOption()));
    EXPECT_EQ(run.exitCode, expected.exitCode);
    EXPECT_EQ(run.err, expected.err);
    EXPECT_EQ(run.traceLines, expected.traceLines);
}

TEST_F(BenchsimEndToEnd, BenchGoneDuringTheConditioningRunEndsItWithAClearMessage) {
    test::BenchsimProcess bench(overSocket);
    ASSERT_TRUE(bench.running());
    std::atomic<bool> stationDone{false};
    std::thread killer([&] {
        while (!stationDone) {
            if (test::readFile(overSocket / "trace.jsonl").find("B200200") != std::string::npos) {
                bench.kill();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const test::StationRun run = test::runStation(overSocket, conditioningArgs(bench.busOption(), "scaled:100"));
    stationDone = true;
    killer.join();
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_NE(run.err.find("the connection was closed"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("key script exhausted"), std::string::npos) << "the menu came back: " << run.err;
    EXPECT_FALSE(contains(run.traceLines, "B000000")) << "the run went on without its transport";
}

} // namespace
} // namespace qvn
