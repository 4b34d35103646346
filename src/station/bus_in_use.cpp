/*
 * Describes the bus of a run as a bench: the measuring program with its version, the kind of bus
 * and a short address. The name shown to the operator is derived from that same bench, so the
 * screen and the stored tests agree.
 */
#include "station/bus_in_use.h"

#include "platform/program_version.h"

#include <filesystem>

namespace qvn {

namespace {

// The program named on every test it measures, as --version names it.
constexpr const char* MeasuringProgram = "qvn-station";

// Drops the directories: "runs/run.jsonl" becomes "run.jsonl".
std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

} // namespace

TestBench testBenchOf(const BusSpec& bus) {
    TestBench bench{.program = programVersion(MeasuringProgram)};
    // What the address holds depends on the kind: a file name for simulation and replay, host and
    // port or the device path for Prologix, the board number as text for linux-gpib. There is no
    // default branch, so a new kind needs its own case, or bus and address keep their initial
    // values.
    switch (bus.kind) {
    case BusSpec::Kind::Sim:
        bench.bus = TestBench::Bus::Simulated;
        bench.address = fileName(bus.scenarioPath);
        break;
    case BusSpec::Kind::PrologixTcp:
        bench.bus = TestBench::Bus::Prologix;
        bench.address = bus.host + ":" + std::to_string(bus.port);
        break;
    case BusSpec::Kind::PrologixSerial:
        bench.bus = TestBench::Bus::Prologix;
        bench.address = bus.device;
        break;
    case BusSpec::Kind::LinuxGpib:
        bench.bus = TestBench::Bus::LinuxGpib;
        bench.address = std::to_string(bus.boardIndex);
        break;
    case BusSpec::Kind::Replay:
        bench.bus = TestBench::Bus::Replay;
        bench.address = fileName(bus.tracePath);
        break;
    }
    return bench;
}

std::string busInUseText(const BusSpec& bus) { return busName(testBenchOf(bus)); }

} // namespace qvn
