#include "instrument/bench_station.h"

#include "platform/gpib/make_bus.h"
#include "tools/install_pictures.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace qvn::test {

namespace {

constexpr const char* TraceName = "trace.jsonl";
constexpr const char* ScenarioName = "scenario.json";

constexpr int StandardOutputOptions = 0x81;

std::string hexByte(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

std::string shortLine(const nlohmann::json& line) {
    const std::string op = line.at("op");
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
    return op;
}

const std::map<std::string, std::string>& fixedReplies() {
    static const std::map<std::string, std::string> replies{
        {"BL", "LT,+0.0,-3.2dBm"},
        {"BLCP20KHZ", "\"+0.3dB 20.0kHz\"\n\"NODATA\"\n"},
        {"TLCP+20dB", "\"-40.1\"\n\"-38.0\"\r\n"},
        {"BLCP+20dB", "\"8.5,NODATA\"\n"},
        {"BLCP20.0kHz", "\"-61.2\"\"-60.9\""},
        {"BLCP200Hz", "\"0.08\"\n"},
        {"BLCP220SEC", "\"12\"\n\"HIGH\"\n"},
    };
    return replies;
}

} // namespace

std::string fixedRepliesScenario() { return nlohmann::json{{"replies", fixedReplies()}}.dump(); }

std::string fixedReply(const std::string& readOutCommand) { return fixedReplies().at(readOutCommand); }

BenchStation::BenchStation(const std::string& scenarioJson, StationOptions options) {
    installPictures(dir_.path());
    writeFile(dir_.path() / ScenarioName, scenarioJson);
    TestStationSetup setup;
    setup.tracePath = (dir_.path() / TraceName).string();
    setup.options = std::move(options);
    station_ = makeTestStation(std::move(setup));
    station_->setBus(makeBus(std::string("sim:") + ScenarioName, *station_, station_->trace()));
}

std::vector<std::string> BenchStation::operations() {
    station_->trace().flush();
    std::ifstream in(dir_.path() / TraceName);
    std::vector<std::string> lines;
    for (std::string raw; std::getline(in, raw);) {
        const nlohmann::json line = nlohmann::json::parse(raw);
        const std::string op = line.at("op");
        if (op == "gpibStatus" || op == "progress") continue;
        std::string text = shortLine(line);
        // The results of reads and polls are never looked at, so only the others are marked.
        const bool resultMatters = op != "gpibEnter" && op != "gpibSerialPoll";
        if (resultMatters && line.value("result", 0) != 0) text += " failed";
        lines.push_back(text);
    }
    return lines;
}

std::vector<std::string> BenchStation::sent(const std::string& addr) {
    const std::string prefix = "out " + addr + " ";
    std::vector<std::string> texts;
    for (const std::string& line : operations())
        if (line.starts_with(prefix)) texts.push_back(line.substr(prefix.size()));
    return texts;
}

uint64_t BenchStation::delayedMs() {
    uint64_t total = 0;
    for (const std::string& line : operations())
        if (line.starts_with("delay ")) total += std::stoull(line.substr(6));
    return total;
}

std::vector<std::string> levelSetUpLines(const std::string& levelCommand) {
    return {"delay 1000", "remote 28",          "delay 1000", "out 28 LTACSNSB", "delay 3000",
            "out 28 AT10dB", "delay 1000",      "out 28 BL",  "delay 1000",      "enter 28 16",
            "delay 2000", "out 28 " + levelCommand, "delay 2000", "out 28 RS", "delay 3000", "delay 2000"};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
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
