/*
 * Sets up a station on the simulated bench in its own directory and turns the trace it writes into
 * short lines that tests can compare. The pictures and the scenario file are written before the
 * station is made. Each query reads the whole trace file again, so its result covers everything
 * since construction. One table of replies feeds both the scenario and the expected captures,
 * which keeps the two in step.
 */
#include "instrument/bench_station.h"

#include "station/make_bus.h"
#include "install/install_pictures.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace qvn::test {

namespace {

constexpr const char* TraceName = "trace.jsonl";
constexpr const char* ScenarioName = "scenario.json";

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

// at() throws for a command without an entry, so a mistyped name fails the test at once.
std::string fixedReply(const std::string& readOutCommand) { return fixedReplies().at(readOutCommand); }

BenchStation::BenchStation(const std::string& scenarioJson, StationSettings settings) {
    installPictures(dir_.path());
    writeFile(dir_.path() / ScenarioName, scenarioJson);
    TestStationSetup setup;
    setup.tracePath = (dir_.path() / TraceName).string();
    setup.settings = std::move(settings);
    setup.bus = std::string("sim:") + ScenarioName;
    station_ = makeTestStation(std::move(setup));
    // Made last because it is built from the finished station; the optional stays empty until
    // then.
    bench_.emplace(benchControlOf(*station_));
}

std::vector<std::string> BenchStation::operations() {
    // Lines still in the station's buffer would otherwise be missing from the file read next.
    station_->trace().flush();
    std::ifstream in(dir_.path() / TraceName);
    std::vector<std::string> jsonLines;
    for (std::string raw; std::getline(in, raw);) jsonLines.push_back(raw);
    return traceOperations(jsonLines);
}

std::vector<std::string> BenchStation::sent(const std::string& addr) { return sentTo(operations(), addr); }

uint64_t BenchStation::delayedMs() { return delayedMsOf(operations()); }

// The waits add up to 16000 ms: 1000, 1000, 3000, 1000, 1000, 2000, 2000, 3000 and 2000. A change
// to one of them also changes the total that the level set-up test expects.
std::vector<std::string> levelSetUpLines(const std::string& levelCommand) {
    return {"delay 1000", "remote 28",          "delay 1000", "out 28 LTACSNSB", "delay 3000",
            "out 28 AT10dB", "delay 1000",      "out 28 BL",  "delay 1000",      "enter 28 16",
            "delay 2000", "out 28 " + levelCommand, "delay 2000", "out 28 RS", "delay 3000", "delay 2000"};
}

// Both operands are standard library types, so argument-dependent lookup does not find this
// operator; code outside the namespace needs a using declaration.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace qvn::test
