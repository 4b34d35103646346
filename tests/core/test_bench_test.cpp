// How a bench is named: the main menu's name of the bus, the text every reader
// shows, and the SIMULATED mark of the simulated bench and of a replay only.
#include "core/test_bench.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

struct Case {
    const char* name;
    TestBench bench;
    const char* busName;
    const char* text;
    const char* mark;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class BenchNames : public ::testing::TestWithParam<Case> {};

TEST_P(BenchNames, NameTheBusAndMarkOnlyWhatNoInstrumentMeasured) {
    const Case& c = GetParam();
    EXPECT_EQ(busName(c.bench), c.busName);
    EXPECT_EQ(benchText(c.bench), c.text);
    EXPECT_EQ(simulatedMark(c.bench), c.mark);
    EXPECT_EQ(simulatedBench(c.bench), std::string(c.mark) != "");
}

INSTANTIATE_TEST_SUITE_P(
    Buses, BenchNames,
    ::testing::Values(
        Case{"Sim", {TestBench::Bus::Simulated, "", "", ""}, "SIMULATED BENCH", "SIMULATED BENCH", "SIMULATED"},
        Case{"Scenario", {TestBench::Bus::Simulated, "noisy.json", "", ""}, "SIMULATED BENCH",
             "SIMULATED BENCH, scenario noisy.json", "SIMULATED"},
        Case{"Replay", {TestBench::Bus::Replay, "plant.jsonl", "", ""}, "REPLAY OF plant.jsonl",
             "REPLAY OF plant.jsonl", "SIMULATED (replay)"},
        Case{"Prologix", {TestBench::Bus::Prologix, "10.0.0.5:1234", "Prologix GPIB-ETHERNET version 1.6.6.0", ""},
             "PROLOGIX 10.0.0.5:1234", "PROLOGIX 10.0.0.5:1234, adapter Prologix GPIB-ETHERNET version 1.6.6.0", ""},
        Case{"LinuxGpib", {TestBench::Bus::LinuxGpib, "0", "", ""}, "LINUX-GPIB BOARD 0", "LINUX-GPIB BOARD 0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qvn

namespace qvn {
namespace {

// What the test table keeps of a bench reads back as that bench, but for the program.
TEST(BenchOfText, EveryBenchComesBackFromItsText) {
    const TestBench benches[] = {
        {.bus = TestBench::Bus::Simulated},
        {.bus = TestBench::Bus::Simulated, .address = "noisy.json"},
        {.bus = TestBench::Bus::Replay, .address = "../r/run.jsonl"},
        {.bus = TestBench::Bus::Prologix, .address = "10.0.0.5:1234", .adapter = "Prologix GPIB-ETHERNET version 1.6.6.0"},
        {.bus = TestBench::Bus::Prologix, .address = "/dev/ttyUSB0"},
        {.bus = TestBench::Bus::LinuxGpib, .address = "0"},
    };
    for (const TestBench& bench : benches) EXPECT_EQ(benchOfText(benchText(bench)), bench) << benchText(bench);
    EXPECT_EQ(benchOfText(""), std::nullopt) << "a test stored before benches were kept";
    EXPECT_EQ(benchOfText("A BENCH NOBODY NAMED"), std::nullopt);
}

} // namespace
} // namespace qvn
