/*
 * Writes a bench as one line of text and reads that line back. benchText adds the scenario and
 * adapter to the name from busName, and benchOfText takes the parts off again from the end. The
 * prefixes and markers are spelled out on both sides, so a change to one needs the same change in
 * the other.
 */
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

std::optional<TestBench> benchOfText(std::string_view text) {
    TestBench bench;
    // Returns what follows the first marker and shortens text to what stands before it; without
    // the marker, text stays whole and the result is empty.
    const auto cut = [&](std::string_view marker) {
        const size_t at = text.find(marker);
        if (at == std::string_view::npos) return std::string();
        std::string rest(text.substr(at + marker.size()));
        text = text.substr(0, at);
        return rest;
    };
    bench.adapter = cut(", adapter ");
    const std::pair<TestBench::Bus, std::string_view> prefixes[] = {{TestBench::Bus::Replay, "REPLAY OF "},
                                                                   {TestBench::Bus::Prologix, "PROLOGIX "},
                                                                   {TestBench::Bus::LinuxGpib, "LINUX-GPIB BOARD "}};
    for (const auto& [bus, prefix] : prefixes)
        if (text.starts_with(prefix)) {
            bench.bus = bus;
            bench.address = std::string(text.substr(prefix.size()));
            return bench;
        }
    // Cut after the prefixes were tried, so an address on another bus keeps such words. "SIMULATED
    // BENCH, scenario noisy.json" leaves "SIMULATED BENCH", which must equal the name of a default
    // bench.
    const std::string scenario = cut(", scenario ");
    if (text != busName(TestBench{})) return std::nullopt;
    bench.address = scenario;
    return bench;
}

} // namespace qvn
