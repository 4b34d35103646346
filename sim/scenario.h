#pragma once
// A scenario for the simulated bench: fixed replies, serial-poll bytes and
// measurement times per command, injected bus failures, and the seed of the
// simulated rolls. Every part is optional.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qvn::sim {

// The nth call (from 1) of op that matches addr (when given) and, for gpibOutput, data (when given)
// returns result instead of doing anything.
struct FailureRule {
    std::string op;
    std::optional<std::string> addr;
    std::optional<std::string> data;
    uint32_t nth = 1;
    int result = 1;
};

struct Scenario {
    std::optional<uint64_t> seed;
    std::map<std::string, std::string> replies;        // command -> reply text read after it
    std::map<std::string, uint8_t> status;             // measurement command -> serial-poll byte
    std::vector<FailureRule> failures;
    std::map<std::string, uint32_t> measurementMs;     // measurement command -> duration
    // false: the audio test set ends each reply with AudioTestSet::kReplyEnd and sends no EOI, which
    // the adapters and the stand-in linux-gpib library carry as they would on a bus.
    bool eoi = true;
};

// Throws std::runtime_error naming the offending key.
Scenario parseScenario(const std::string& jsonText);
// Far above any scenario a person writes.
inline constexpr size_t ScenarioMaxBytes = size_t{16} << 20;
// Reads a scenario file: only a regular file of at most ScenarioMaxBytes (a
// FIFO or a link to a device is refused unread); throws as parseScenario does.
Scenario loadScenario(const std::string& path);

} // namespace qvn::sim
