#include "core/test_bench.h"

namespace qvn {

bool simulatedBench(const TestBench& bench) {
    return bench.bus == TestBench::Bus::Simulated || bench.bus == TestBench::Bus::Replay;
}

std::string simulatedMark(const TestBench& bench) {
    switch (bench.bus) {
    case TestBench::Bus::Simulated: return "SIMULATED";
    case TestBench::Bus::Replay: return "SIMULATED (replay)";
    case TestBench::Bus::Prologix:
    case TestBench::Bus::LinuxGpib: break;
    }
    return {};
}

std::string busName(const TestBench& bench) {
    switch (bench.bus) {
    case TestBench::Bus::Simulated: return "SIMULATED BENCH";
    case TestBench::Bus::Replay: return "REPLAY OF " + bench.address;
    case TestBench::Bus::Prologix: return "PROLOGIX " + bench.address;
    case TestBench::Bus::LinuxGpib: return "LINUX-GPIB BOARD " + bench.address;
    }
    return {};
}

std::string benchText(const TestBench& bench) {
    std::string text = busName(bench);
    if (bench.bus == TestBench::Bus::Simulated && !bench.address.empty()) text += ", scenario " + bench.address;
    if (!bench.adapter.empty()) text += ", adapter " + bench.adapter;
    return text;
}

} // namespace qvn
