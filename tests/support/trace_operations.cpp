/*
 * Parses each trace line as JSON, lets shortLine word it and adds the failure mark, which gives
 * texts a test can compare whole. sentTo and delayedMsOf then pick lines out by the prefixes "out
 * " and "delay ", so a change of wording in shortLine has to be carried into them.
 */
#include "support/trace_operations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace qvn::test {

namespace {

constexpr int StandardOutputOptions = 0x81;

std::string hexByte(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

std::string shortLine(const nlohmann::json& line) {
    const std::string op = line.at("op");
    // Read only when called: at() throws on a missing key, so an operation worded without an
    // address need not carry one.
    auto addr = [&] { return line.at("addr").get<std::string>(); };
    if (op == "delayMs") return "delay " + std::to_string(line.at("ms").get<uint64_t>());
    if (op == "gpibStart") return "start";
    if (op == "gpibInitBoard") return "init";
    if (op == "gpibClear") return "clear " + addr();
    if (op == "gpibRemote") return "remote " + addr();
    if (op == "gpibLocal") return "local " + addr();
    if (op == "gpibOutput") {
        const int options = line.at("options");
        std::string text = "out " + addr() + " " + line.at("data").get<std::string>();
        if (options != StandardOutputOptions) text += " " + hexByte(options);
        return text;
    }
    if (op == "gpibEnter") return "enter " + addr() + " " + std::to_string(line.at("max").get<uint64_t>());
    if (op == "gpibSerialPoll") return "poll " + addr();
    // An operation with no wording of its own appears under its raw name.
    return op;
}

} // namespace

std::vector<std::string> traceOperations(const std::vector<std::string>& jsonLines) {
    std::vector<std::string> lines;
    for (const std::string& raw : jsonLines) {
        const nlohmann::json line = nlohmann::json::parse(raw);
        const std::string op = line.at("op");
        // What a test is of is no operation.
        if (op == "gpibStatus" || op == "progress" || op == "testBegins") continue;
        std::string text = shortLine(line);
        // The results of reads and polls are never looked at, so only the others are marked.
        const bool resultMatters = op != "gpibEnter" && op != "gpibSerialPoll";
        // A line that has no result field counts as 0, which is success, and stays unmarked.
        if (resultMatters && line.value("result", 0) != 0) text += " failed";
        lines.push_back(text);
    }
    return lines;
}

std::vector<std::string> sentTo(const std::vector<std::string>& operations, const std::string& addr) {
    // The space after the address keeps a search for 2 from matching texts sent to 28.
    const std::string prefix = "out " + addr + " ";
    std::vector<std::string> texts;
    for (const std::string& line : operations)
        if (line.starts_with(prefix)) texts.push_back(line.substr(prefix.size()));
    return texts;
}

uint64_t delayedMsOf(const std::vector<std::string>& operations) {
    uint64_t total = 0;
    // 6 is the length of "delay "; stoull stops at the first character that is no digit, so "delay
    // 2000 failed" still adds 2000.
    for (const std::string& line : operations)
        if (line.starts_with("delay ")) total += std::stoull(line.substr(6));
    return total;
}

std::vector<std::string> from(const std::vector<std::string>& all, const std::string& first) {
    auto it = std::find(all.begin(), all.end(), first);
    return {it, all.end()};
}

long indexOf(const std::vector<std::string>& all, const std::string& line) {
    auto it = std::find(all.begin(), all.end(), line);
    return it == all.end() ? -1 : static_cast<long>(it - all.begin());
}

} // namespace qvn::test
