/*
 * Turns a trace file with one JSON object a line into the list of bus operations that a replay is
 * compared with, and words a call for messages. readRecording picks the lines whose op begins with
 * "gpib" and operationOf converts them; a missing or wrongly typed field raises a JSON exception
 * there, which becomes a runtime_error with path and line. A warm restart is not an operation of
 * its own: it is carried over to the next one as afterRestart.
 */
#include "platform/gpib/replay/recorded_operations.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <utility>

namespace qvn::replay {

namespace {

[[noreturn]] void badLine(const std::string& path, size_t line, const std::string& why) {
    throw std::runtime_error("replay trace " + path + " line " + std::to_string(line) + ": " + why);
}

RecordedOperation operationOf(const nlohmann::json& fields, size_t line) {
    RecordedOperation recorded;
    recorded.line = line;
    BusCall& call = recorded.call;
    call.op = fields.at("op").get<std::string>();
    recorded.result = fields.at("result").get<int>();
    if (fields.contains("addr")) call.addr = fields.at("addr").get<std::string>();
    if (call.op == "gpibOutput") {
        call.options = fields.at("options").get<int>();
        call.data = fields.at("data").get<std::string>();
    } else if (call.op == "gpibEnter") {
        call.max = fields.at("max").get<size_t>();
        recorded.reply = fields.at("data").get<std::string>();
    } else if (call.op == "gpibSerialPoll") {
        recorded.status = fields.at("status").get<std::vector<uint8_t>>();
    } else if (call.op == "gpibStatus") {
        recorded.status = {fields.at("status").get<uint8_t>()};
        // A line without a count stands for one poll; a count of 5 lets the replay answer five
        // polls from this entry.
        recorded.count = fields.value("count", uint64_t{1});
    }
    return recorded;
}

} // namespace

std::string describe(const BusCall& call) {
    std::string text = call.op;
    if (!call.addr.empty()) text += " " + call.addr;
    if (call.options) text += " options " + std::to_string(*call.options);
    // Quoting as JSON keeps control characters visible in messages; with the replace handler,
    // bytes that are not UTF-8 do not make dump throw.
    if (call.data)
        text += " " + nlohmann::json(*call.data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (call.max) text += " max " + std::to_string(*call.max);
    return text;
}

Recording readRecording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the replay trace " + path);
    Recording recording;
    recording.path = path;
    std::string text;
    size_t line = 0;
    bool restarted = false;
    while (std::getline(in, text)) {
        // Blank lines are counted too, so that the number in a message agrees with the file.
        ++line;
        if (text.empty()) continue;
        // With exceptions off, a parse error gives a discarded value, so a cut-off last line can
        // be told from a broken line further up.
        nlohmann::json fields = nlohmann::json::parse(text, nullptr, false);
        if (fields.is_discarded() || !fields.is_object() || !fields.contains("op")) {
            // Only the last line may be unfinished: the run or the copy stopped there.
            if (in.peek() == std::char_traits<char>::eof()) {
                recording.cutOff = true;
                break;
            }
            badLine(path, line, "not a JSON object with an \"op\"");
        }
        if (fields.at("op") == "warmRestart") restarted = true;
        if (!fields.at("op").is_string() || fields.at("op").get<std::string>().rfind("gpib", 0) != 0) continue;
        try {
            recording.operations.push_back(operationOf(fields, line));
            // The exchange clears the flag, so only the first bus operation after a restart is
            // marked, however many other lines stand between them.
            recording.operations.back().afterRestart = std::exchange(restarted, false);
        } catch (const nlohmann::json::exception& e) {
            badLine(path, line, std::string("a bus operation without its fields (") + e.what() + ")");
        }
    }
    return recording;
}

} // namespace qvn::replay
