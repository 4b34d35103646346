#include "sim/simulated_bench.h"

namespace qvn::sim {

namespace {

// Rolls of a scenario without a seed are still the same from run to run.
constexpr uint64_t kDefaultSeed = 1;

// FNV-1a over the roll number, started from the scenario's seed.
uint64_t rollSeed(uint64_t seed, const std::string& rollNumber) {
    uint64_t hash = 0xCBF29CE484222325ull ^ seed;
    for (unsigned char c : rollNumber) hash = (hash ^ c) * 0x100000001B3ull;
    return hash;
}

} // namespace

SimulatedBench::SimulatedBench(Scenario scenario, RollSource rolls)
    : scenario_(std::move(scenario)), audioTestSet_(scenario_), rolls_(std::move(rolls)) {
    audioTestSet_.loadRoll(rollSeed(scenario_.seed.value_or(kDefaultSeed), {}));
}

bool SimulatedBench::present(int address) const {
    return address == kAudioTestSetAddress || address == kTransportControllerAddress;
}

void SimulatedBench::initialise() {
    audioTestSet_.clear();
    takeRollOnTransport();
}

void SimulatedBench::takeRollOnTransport() {
    audioTestSet_.loadRoll(rollSeed(scenario_.seed.value_or(kDefaultSeed), rolls_ ? rolls_() : std::string()));
}

bool SimulatedBench::clear(int address) {
    // The transport takes each code as it comes: a device clear finds nothing to empty there.
    if (address == kAudioTestSetAddress) audioTestSet_.clear();
    return present(address);
}

bool SimulatedBench::setRemote(int address, bool remote) {
    if (address == kAudioTestSetAddress) audioTestSet_.setRemote(remote);
    else if (address == kTransportControllerAddress) transportController_.setRemote(remote);
    return present(address);
}

bool SimulatedBench::write(int address, std::string_view data, uint64_t nowMs) {
    if (address == kAudioTestSetAddress) audioTestSet_.receive(data, nowMs);
    else if (address == kTransportControllerAddress) transportController_.receive(data);
    return present(address);
}

std::optional<std::string> SimulatedBench::read(int address) {
    if (address == kAudioTestSetAddress) return audioTestSet_.takeReply();
    return std::nullopt;
}

std::optional<uint8_t> SimulatedBench::serialPoll(int address, uint64_t nowMs) {
    if (address == kAudioTestSetAddress) return audioTestSet_.serialPoll(nowMs);
    if (address == kTransportControllerAddress) return uint8_t{0};
    return std::nullopt;
}

bool SimulatedBench::serviceRequested(uint64_t nowMs) const { return audioTestSet_.requestsService(nowMs); }

} // namespace qvn::sim
