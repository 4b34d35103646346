// Whole processes from start to exit, each against `qvn-station --version` (the
// program loaded and ended, nothing else) measured in turn in the same run: a start
// to the main menu and key 7 (the goal: within 1.5 times --version), and a warm
// restart (key 6, the program run anew, then 7) less that start, the cost of the
// restart itself (the same goal). A directory prepared by init and started once
// before, as a station's is. Also the CPU time a 10-second real-clock delay costs
// (the goal: under 1% of one core).
#include "platform/frontend/headless/headless_frontend.h"
#include "core/station.h"
#include "support/whole_process.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qvn::bench::runProgram;
using qvn::bench::secondsToRun;

std::vector<std::string> stationWithKeys(const std::string& keys) {
    return {QVN_STATION_BINARY, "--display=headless", "--clock=virtual", "--bus=sim", "--keys=" + keys};
}

void StartAndWarmRestartAgainstVersion(benchmark::State& state) {
    const auto previous = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "qvn-bench-startup";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    const std::vector<std::string> version = {QVN_STATION_BINARY, "--version"};
    if (!runProgram({QVN_STATION_BINARY, "init"}) || !runProgram(stationWithKeys("7")) || !runProgram(version))
        state.SkipWithError("the station does not run");
    double start = 0, restart = 0, versions = 0;
    for (auto _ : state) {
        const double v = secondsToRun(version);
        const double s = secondsToRun(stationWithKeys("7"));
        const double r = secondsToRun(stationWithKeys("67"));
        if (v < 0 || s < 0 || r < 0) state.SkipWithError("a run failed");
        versions += v;
        start += s;
        restart += r - s;
        state.SetIterationTime(s);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["version_ms"] = versions / runs * 1e3;
    state.counters["start_ms"] = start / runs * 1e3;
    state.counters["start_over_version"] = start / versions;
    state.counters["restart_ms"] = restart / runs * 1e3;
    state.counters["restart_over_version"] = restart / versions;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(StartAndWarmRestartAgainstVersion)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void RealClockDelayCpuShare(benchmark::State& state) {
    using namespace qvn;
    for (auto _ : state) {
        Station::Services services;
        services.clock = makeClock("real");
        services.frontend = makeHeadlessFrontend();
        services.speaker = makeSilentSpeaker();
        services.wallTimeAtStart = 0;
        Station station(StationSettings{}, std::move(services));
        std::clock_t cpuBefore = std::clock();
        station.delayMs(10000);
        double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        state.counters["cpu_percent_of_one_core"] = cpuSeconds / 10.0 * 100.0;
    }
}
BENCHMARK(RealClockDelayCpuShare)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
