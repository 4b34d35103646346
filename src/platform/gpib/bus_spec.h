#pragma once
// The --bus option: "sim", "sim:SCENARIO.json", "prologix:HOST[:PORT]", "prologix:/dev/DEVICE",
// "linux-gpib[:BOARD]" or "replay:TRACE.jsonl".
#include <cstdint>
#include <string>

namespace qvn {

struct BusSpec {
    enum class Kind { Sim, PrologixTcp, PrologixSerial, LinuxGpib, Replay };
    static constexpr uint16_t kDefaultPrologixPort = 1234;

    Kind kind = Kind::Sim;
    std::string scenarioPath; // Sim; empty without a scenario
    std::string host;         // PrologixTcp
    uint16_t port = kDefaultPrologixPort;
    std::string device;       // PrologixSerial
    int boardIndex = 0;       // LinuxGpib: the library's board (minor number)
    std::string tracePath;    // Replay
};

// Throws std::runtime_error saying what is wrong and what is accepted.
BusSpec parseBusSpec(const std::string& option);

} // namespace qvn
