#pragma once
// The bench a test was measured on: the bus and its instruments' adapter, and
// the program that drove them. It goes with every test, so that a test made
// on the simulated bench or replayed from a recording is never taken for a
// real roll's.
#include <optional>
#include <string>
#include <string_view>

namespace qvn {

struct TestBench {
    enum class Bus { Simulated, Replay, Prologix, LinuxGpib };
    Bus bus = Bus::Simulated;
    // Where on the bus: the simulator's scenario file (empty: its own bench), the
    // Prologix adapter's "HOST:PORT" or device, the linux-gpib board, the replayed file.
    std::string address;
    std::string adapter; // the Prologix adapter's answer to ++ver; empty for the others
    std::string program; // the program version that measured it: "qvn-station 1.0.0 (git 1a2b3c4)"
    bool operator==(const TestBench&) const = default;
};

// Measured by no instrument: the simulated bench or a replayed recording.
bool simulatedBench(const TestBench& bench);

// "SIMULATED", "SIMULATED (replay)"; empty for real instruments.
std::string simulatedMark(const TestBench& bench);

// The bus as the main menu names it: "SIMULATED BENCH", "PROLOGIX 10.0.0.5:1234",
// "PROLOGIX /dev/ttyUSB0", "LINUX-GPIB BOARD 0", "REPLAY OF run.jsonl".
std::string busName(const TestBench& bench);

// The bus with what else is known of it: "SIMULATED BENCH, scenario noisy.json",
// "PROLOGIX 10.0.0.5:1234, adapter Prologix GPIB-ETHERNET version 1.6.6.0".
std::string benchText(const TestBench& bench);
// The bench back from its text (what the test table keeps); the program version is not in it.
// None for a text benchText never writes.
std::optional<TestBench> benchOfText(std::string_view text);

} // namespace qvn
