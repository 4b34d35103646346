/*
 * Builds simulated-bench scenarios as plain strings: a base map from command to reply text is
 * copied, the caller's replies are laid over the copy, and the result is dumped as JSON under
 * "replies".
 */
#include "e2e/crafted_roll.h"

#include <nlohmann/json.hpp>

namespace qvn::test {

std::string repeated(size_t count, const std::string& line) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// `changed` must not exceed `count`, since the subtraction is unsigned. With 31 and 2 it gives 2
// lines of `other`, then 29 of `line`.
std::string withFirst(size_t count, const std::string& line, size_t changed, const std::string& other) {
    return repeated(changed, other) + repeated(count - changed, line);
}

std::map<std::string, std::string> flatRollReplies() {
    return {{"BL", "LT,+0.0,-3.2dBm"},
            {"BLCP20KHZ", repeated(101, "-0.5dB 1000Hz")},
            {"TLCP+20dB", repeated(31, "0.50%")},
            {"BLCP+20dB", repeated(21, "+8.0dBm")},
            {"BLCP20.0kHz", repeated(31, "-70.0dB")},
            {"BLCP200Hz", repeated(27, "0.030%")},
            {"BLCP220SEC", repeated(37, "2")}};
}

std::string scenarioWith(const std::map<std::string, std::string>& replies) {
    std::map<std::string, std::string> all = flatRollReplies();
    // Assignment replaces a flat reply or adds a command the flat roll lacks.
    for (const auto& [command, reply] : replies) all[command] = reply;
    return nlohmann::json{{"replies", all}}.dump();
}

std::string flatNewBaseMasterKeys() {
    RollFields master;
    master.oxideBatch = "Z99";
    return automaticTestKeys(master) + "4n7";
}

} // namespace qvn::test
