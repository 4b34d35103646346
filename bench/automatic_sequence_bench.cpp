// The automatic test on the simulated bench: the whole test on the virtual clock
// (goal: under half a second), the wall time beyond its waits on a clock 100 times
// faster than real time (goal: under 2%), and the CPU time of the five-minute rest
// on that clock and of the wait for a service request on the real clock (goal: under
// 1% of one core); and the whole keyed test as a process beside the sequence in process.
#include "instrument/automatic_sequence.h"
#include "instrument/wait_for_completion.h"
#include "instrument/gpib_calls.h"
#include "instrument/untestable_roll.h"
#include "platform/frontend/headless/headless_frontend.h"
#include "station/make_bus.h"
#include "platform/program_exit.h"
#include "core/station.h"
#include "install/install_pictures.h"
#include "results/working_file_failure.h"
#include "support/whole_process.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qvn;

// A station directory with the pictures, entered for as long as it lives.
class BenchDirectory {
public:
    BenchDirectory() : previous_(std::filesystem::current_path()) {
        dir_ = std::filesystem::temp_directory_path() / "qvn-bench-test-sequence";
        std::filesystem::create_directories(dir_);
        installPictures(dir_);
        std::filesystem::current_path(dir_);
    }
    ~BenchDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

std::unique_ptr<Station> makeStation(const std::string& clock, const std::string& bus = "sim") {
    Station::Services services;
    services.clock = makeClock(clock);
    services.frontend = makeHeadlessFrontend();
    services.speaker = makeSilentSpeaker();
    services.wallTimeAtStart = 0;
    services.makeBus = [bus](Waiter& waiter, Trace& trace) { return makeBus(bus, waiter, trace); };
    return std::make_unique<Station>(StationSettings{}, std::move(services));
}

// The sequence's program output (none when all goes well) stays out of the report.
bool runWholeTest(Station& station) {
    std::ostringstream sink;
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    bool restarted = false;
    try {
        runTestSequence(station);
    } catch (const WarmRestartRequested&) {
        restarted = true;
    } catch (const ProgramExit&) {
    } catch (const UntestableRoll&) {
    } catch (const WorkingFileFailure&) {
    }
    std::cout.rdbuf(out);
    return restarted;
}

void WholeTestVirtualClock(benchmark::State& state) {
    BenchDirectory dir;
    for (auto _ : state) {
        auto station = makeStation("virtual");
        if (!runWholeTest(*station)) state.SkipWithError("the test did not end in a warm restart");
        state.counters["station_minutes"] = static_cast<double>(station->nowMs()) / 60000.0;
    }
}
BENCHMARK(WholeTestVirtualClock)->Unit(benchmark::kMillisecond);

// What an operator runs, as a whole process on the virtual clock: the station started in a
// prepared directory, the roll identified by keys, the automatic test, its store into the
// archive, the warm restart and key 7; beside it, in the same run, the sequence alone in
// process as WholeTestVirtualClock runs it (no keys, no store, no restart).
void WholeKeyedTestAsProcess(benchmark::State& state) {
    const auto previous = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "qvn-bench-keyed-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    const std::vector<std::string> keyedTest = {
        QVN_STATION_BINARY, "--display=headless", "--clock=virtual", "--bus=sim",
        "--keys=9OX1<Enter>PT<Enter>B<Enter>R<Enter>T<Enter>V<Enter>C1<Enter>S<Enter>42<Enter>OP<Enter>s7"};
    if (!bench::runProgram({QVN_STATION_BINARY, "init"}) || !bench::runProgram(keyedTest))
        state.SkipWithError("the keyed test does not run");
    double process = 0, inProcess = 0;
    for (auto _ : state) {
        const double seconds = bench::secondsToRun(keyedTest);
        if (seconds < 0) state.SkipWithError("the keyed test failed");
        process += seconds;
        auto station = makeStation("virtual");
        const auto start = std::chrono::steady_clock::now();
        if (!runWholeTest(*station)) state.SkipWithError("the test did not end in a warm restart");
        inProcess += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["process_ms"] = process / runs * 1e3;
    state.counters["in_process_ms"] = inProcess / runs * 1e3;
    state.counters["process_over_in_process"] = process / inProcess;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(WholeKeyedTestAsProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The waits of a test are what the virtual clock adds up (delays and the bench's
// measurement times); on the scaled clock they should take that time / 100 and hardly more.
void WholeTestScaledClockOverhead(benchmark::State& state) {
    constexpr double Scale = 100.0;
    BenchDirectory dir;
    auto reference = makeStation("virtual");
    runWholeTest(*reference);
    const double waitedMs = static_cast<double>(reference->nowMs()) / Scale;
    for (auto _ : state) {
        auto station = makeStation("scaled:100");
        const auto wallStart = std::chrono::steady_clock::now();
        if (!runWholeTest(*station)) state.SkipWithError("the test did not end in a warm restart");
        const double wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        state.counters["overhead_percent"] = (wallMs - waitedMs) / waitedMs * 100.0;
    }
}
BENCHMARK(WholeTestScaledClockOverhead)->Iterations(1)->Unit(benchmark::kSecond);

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void FiveMinuteRestCpuShare(benchmark::State& state) {
    constexpr uint32_t RestMs = 300000;
    for (auto _ : state) {
        auto station = makeStation("scaled:100");
        const double cpuBefore = cpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        station->delayMs(RestMs);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.counters["cpu_percent_of_one_core"] = (cpuSeconds() - cpuBefore) / wall * 100.0;
    }
}
BENCHMARK(FiveMinuteRestCpuShare)->Iterations(1)->Unit(benchmark::kSecond);

// The busy poll for the service request of a ten-second measurement, on the real clock.
void ServiceRequestWaitCpuShare(benchmark::State& state) {
    BenchDirectory dir;
    std::ofstream("scenario.json") << R"({"measurementMs": {"FLCP0.5HzLLF3W3SB": 10000}})";
    for (auto _ : state) {
        auto station = makeStation("real", "sim:scenario.json");
        uint16_t version = 0;
        station->bus().gpibStart(version);
        initBoard(station->bus());
        sendText(station->bus(), AudioTestSet, "FLCP0.5HzLLF3W3SB");
        const double cpuBefore = cpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        waitForCompletion(*station, "FLCP0.5HzLLF3W3SB");
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        state.counters["cpu_percent_of_one_core"] = (cpuSeconds() - cpuBefore) / wall * 100.0;
    }
}
BENCHMARK(ServiceRequestWaitCpuShare)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
