// Process start to the first key read of the main menu (virtual clock), and the
// CPU time a 10-second real-clock delay costs (the goal: under 1% of one core).
#include "platform/frontend/headless/headless_frontend.h"
#include "core/station.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

// Each iteration runs a shell that sets up the station directory and then starts the station, so
// the time covers both. The work is in child processes: read the wall time, as the benchmark's own
// CPU time leaves them out.
void StartToFirstMenuKey(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "qvn-bench-startup";
    std::filesystem::create_directories(dir);
    std::string command = "cd " + dir.string() + " && " + QVN_STATION_BINARY +
                          " init >/dev/null && " + QVN_STATION_BINARY +
                          " --display=headless --clock=virtual --bus=sim --keys=7 >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("station run failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(StartToFirstMenuKey)->Unit(benchmark::kMillisecond);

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
        // std::clock counts the CPU time of the whole process, not the time slept. 0.05 s used
        // during the delay gives 0.5 percent; the 10.0 below must follow this 10000 ms.
        station.delayMs(10000);
        double cpuSeconds = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        state.counters["cpu_percent_of_one_core"] = cpuSeconds / 10.0 * 100.0;
    }
}
// One iteration already takes ten seconds, so the library is kept from choosing a number of its
// own.
BENCHMARK(RealClockDelayCpuShare)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
