// The bench of each --bus value: the bus and where on it, this program's
// version, and the main menu's name of the bus as before.
#include "station/bus_in_use.h"

#include "platform/program_version.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// One row per form of the option; menuLine is the whole text expected, not a part of it.
struct Case {
    const char* option;
    TestBench::Bus bus;
    const char* address;
    const char* menuLine;
};

TEST(BusInUse, EachBusOptionGivesItsBenchAndItsMenuLine) {
    // A path to a file is cut to its last component, so scenarios/noisy.json gives noisy.json,
    // while the device path /dev/ttyUSB0 stays whole. A host given without a port gets 1234. Plain
    // sim has an empty address, and a scenario shows in the address but not in the menu's line.
    for (const Case& c : {Case{"sim", TestBench::Bus::Simulated, "", "SIMULATED BENCH"},
                          Case{"sim:scenarios/noisy.json", TestBench::Bus::Simulated, "noisy.json", "SIMULATED BENCH"},
                          Case{"prologix:10.0.0.5", TestBench::Bus::Prologix, "10.0.0.5:1234", "PROLOGIX 10.0.0.5:1234"},
                          Case{"prologix:/dev/ttyUSB0", TestBench::Bus::Prologix, "/dev/ttyUSB0", "PROLOGIX /dev/ttyUSB0"},
                          Case{"linux-gpib:1", TestBench::Bus::LinuxGpib, "1", "LINUX-GPIB BOARD 1"},
                          Case{"replay:/srv/traces/run.jsonl", TestBench::Bus::Replay, "run.jsonl", "REPLAY OF run.jsonl"}}) {
        const BusSpec spec = parseBusSpec(c.option);
        const TestBench bench = testBenchOf(spec);
        // These expectations do not stop the loop: a failing row prints its option and the rows
        // after it still run.
        EXPECT_EQ(bench.bus, c.bus) << c.option;
        EXPECT_EQ(bench.address, c.address) << c.option;
        EXPECT_EQ(bench.adapter, "") << "the adapter answers once the board is initialised";
        EXPECT_EQ(bench.program, programVersion("qvn-station")) << c.option;
        EXPECT_EQ(busInUseText(spec), c.menuLine) << c.option;
    }
}

} // namespace
} // namespace qvn
