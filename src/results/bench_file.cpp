/*
 * Writes a test bench as key=value lines and reads it back, with BusWords translating the bus in
 * both directions. Unknown keys and lines without an equals sign are passed over, but a text
 * without a known bus word gives no bench.
 */
#include "results/bench_file.h"

#include "results/working_file_io.h"

#include <array>
#include <utility>

namespace qvn {

namespace {

constexpr std::array<std::pair<TestBench::Bus, std::string_view>, 4> BusWords{{
    {TestBench::Bus::Simulated, "sim"},
    {TestBench::Bus::Replay, "replay"},
    {TestBench::Bus::Prologix, "prologix"},
    {TestBench::Bus::LinuxGpib, "linux-gpib"},
}};

// A value never holds a line end: an adapter's answer is one line, a path may not be.
std::string oneLine(std::string text) {
    // A line break inside a value would end it early, and the remainder could be read as another
    // key.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

std::string benchFileText(const TestBench& bench) {
    std::string bus;
    for (const auto& [kind, word] : BusWords)
        if (kind == bench.bus) bus = word;
    return "bus=" + bus + "\naddress=" + oneLine(bench.address) + "\nadapter=" + oneLine(bench.adapter) +
           "\nprogram=" + oneLine(bench.program) + "\n";
}

std::optional<TestBench> parseBenchFile(std::string_view text) {
    TestBench bench;
    bool busNamed = false;
    for (std::string_view line : splitLineViews(text)) {
        // The first equals sign splits the line, so "address=a=b" gives the value "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "bus") {
            // An unknown word leaves bus and busNamed as they were.
            for (const auto& [kind, word] : BusWords)
                if (word == value) {
                    bench.bus = kind;
                    busNamed = true;
                }
        } else if (key == "address") {
            bench.address = value;
        } else if (key == "adapter") {
            bench.adapter = value;
        } else if (key == "program") {
            bench.program = value;
        }
    }
    if (!busNamed) return std::nullopt;
    return bench;
}

} // namespace qvn
