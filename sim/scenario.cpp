/*
 * Turns JSON text into a Scenario and refuses keys it does not know, so a misspelt one raises an
 * error instead of being dropped. loadScenario reads the file and hands its text to parseScenario,
 * which walks the top-level keys, checks each value before storing it and gives the entries of the
 * failure list to parseFailure. What the parsing refuses leaves through fail as a
 * std::runtime_error, to which loadScenario adds the path.
 */
#include "sim/scenario.h"

#include "platform/files/regular_file.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

namespace qvn::sim {

namespace {

using nlohmann::json;

// Spelt exactly as SimBus passes them to its failure check. An operation added there needs its
// name here too, or parseFailure refuses rules for it.
constexpr std::array kOperations = {"gpibStart",  "gpibInitBoard", "gpibClear",      "gpibRemote", "gpibLocal",
                                    "gpibOutput", "gpibEnter",     "gpibSerialPoll", "gpibStatus"};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("scenario: " + what); }

// Hands back the same node, not a copy: the loops below iterate over items() of the result, which
// refers into the parsed document and would dangle on a temporary.
const json& requireObject(const json& value, const std::string& key) {
    if (!value.is_object()) fail("\"" + key + "\" must be an object");
    return value;
}

uint64_t unsignedValue(const json& value, const std::string& where, uint64_t highest) {
    // The signed look comes before the unsigned one, because -1 read as uint64_t would be a huge
    // positive number. A value written 3.0 is a float to the JSON library and is refused as well.
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<uint64_t>() > highest)
        fail(where + " must be a whole number from 0 to " + std::to_string(highest));
    return value.get<uint64_t>();
}

// Address lists are texts ("28", "28,4"); a bare number is taken as its text.
std::string addressText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    fail("failure \"addr\" must be an address list such as \"4\"");
}

FailureRule parseFailure(const json& item) {
    if (!item.is_object()) fail("each entry of \"failures\" must be an object");
    FailureRule rule;
    for (auto it = item.begin(); it != item.end(); ++it) {
        const std::string& key = it.key();
        if (key == "op") {
            if (!it->is_string()) fail("failure \"op\" must be a text");
            rule.op = it->get<std::string>();
        } else if (key == "addr") {
            rule.addr = addressText(*it);
        } else if (key == "data") {
            if (!it->is_string()) fail("failure \"data\" must be a text");
            rule.data = it->get<std::string>();
        } else if (key == "nth") {
            rule.nth = static_cast<uint32_t>(unsignedValue(*it, "failure \"nth\"", UINT32_MAX));
            if (rule.nth == 0) fail("failure \"nth\" counts from 1");
        } else if (key == "result") {
            if (!it->is_number_integer()) fail("failure \"result\" must be a whole number");
            rule.result = it->get<int>();
        } else {
            fail("unknown key \"" + key + "\" in a failure");
        }
    }
    // Checked after the loop because the library visits keys in sorted order, so "data" is seen
    // before "op". A rule without "op" still has an empty name here and is refused too. {"op":
    // "gpibOutput", "addr": 28, "nth": 2} passes with addr "28" and the default result 1.
    bool known = false;
    for (const char* op : kOperations) known = known || rule.op == op;
    if (!known) fail("failure \"op\" \"" + rule.op + "\" is not a bus operation");
    if (rule.data && rule.op != "gpibOutput") fail("failure \"data\" only applies to gpibOutput");
    return rule;
}

} // namespace

Scenario parseScenario(const std::string& jsonText) {
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        // A parse_error is not a std::runtime_error, so without this translation it would slip
        // past the catch in loadScenario and break the promise in the header.
        fail(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) fail("the top level must be an object");
    Scenario scenario;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        if (key == "seed") {
            scenario.seed = unsignedValue(*it, "\"seed\"", UINT64_MAX);
        } else if (key == "replies") {
            for (auto& [command, text] : requireObject(*it, key).items()) {
                if (!text.is_string()) fail("reply of \"" + command + "\" must be a text");
                scenario.replies[command] = text.get<std::string>();
            }
        } else if (key == "status") {
            // The limit of 255 is what makes the narrowing cast exact: 256 would otherwise be
            // stored as 0.
            for (auto& [command, byte] : requireObject(*it, key).items())
                scenario.status[command] = static_cast<uint8_t>(unsignedValue(byte, "status of \"" + command + "\"", 255));
        } else if (key == "measurementMs") {
            for (auto& [command, ms] : requireObject(*it, key).items())
                scenario.measurementMs[command] =
                    static_cast<uint32_t>(unsignedValue(ms, "measurementMs of \"" + command + "\"", UINT32_MAX));
        } else if (key == "eoi") {
            if (!it->is_boolean()) fail("\"eoi\" must be true or false");
            scenario.eoi = it->get<bool>();
        } else if (key == "failures") {
            if (!it->is_array()) fail("\"failures\" must be a list");
            for (const json& item : *it) scenario.failures.push_back(parseFailure(item));
        } else {
            fail("unknown key \"" + key + "\"");
        }
    }
    return scenario;
}

Scenario loadScenario(const std::string& path) {
    // Never waited on (a FIFO) nor read without end (a link to /dev/zero).
    const RegularFileRead read = readRegularFile(path, ScenarioMaxBytes);
    // Names the path itself and stands outside the try, so the path is not put in front twice.
    if (!read.content) throw std::runtime_error("scenario: cannot read " + path + ": " + read.problem);
    try {
        return parseScenario(*read.content);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

} // namespace qvn::sim
