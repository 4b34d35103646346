// Reducing the six captures of an automatic test (frequency response and the
// five value lists), as the test sequence does after its last measurement.
// Goal: well under a millisecond for the reductions themselves.
//  - ReduceSixCapturesInMemory: the reductions' own work on the reply texts.
//  - ReduceSixCapturesOnTmpfs: with their files, each written whole and synced,
//    on tmpfs where a sync costs nothing.
//  - ReduceSixCapturesOnDisk: the same in the temporary directory, where the
//    syncs that make every file complete-or-old reach the disk.
#include "results/frequency_response_reduction.h"
#include "results/value_list_reduction.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"
#include "sim/roll_measurements.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace qvn;

struct Capture {
    const char* name;
    TestKind kind;
    std::string reply;
};

std::vector<Capture> captures() {
    const sim::RollMeasurements roll(42);
    return {{files::FrequencyResponseCapture, TestKind::FrequencyResponse, roll.frequencyResponse()},
            {files::ThirdHarmonicCapture, TestKind::ThirdHarmonic, roll.thirdHarmonic()},
            {files::MaximumOutputCapture, TestKind::MaximumOutput, roll.maximumOutput()},
            {files::SpectralNoiseCapture, TestKind::SpectralNoise, roll.spectralNoise()},
            {files::FlutterWowCapture, TestKind::FlutterWow, roll.flutterWow()},
            {files::DropoutCapture, TestKind::Dropout, roll.dropouts()}};
}

void ReduceSixCapturesInMemory(benchmark::State& state) {
    const std::vector<Capture> replies = captures();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reduceFrequencyResponseText(replies[0].reply));
        for (size_t i = 1; i < replies.size(); ++i)
            benchmark::DoNotOptimize(reduceValueListText(replies[i].kind, false, replies[i].reply));
    }
}
BENCHMARK(ReduceSixCapturesInMemory)->Unit(benchmark::kMicrosecond);

void reduceInDirectory(benchmark::State& state, const std::filesystem::path& base) {
    std::string dir = (base / "qvn-bench-reduction-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a directory");
        return;
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const std::vector<Capture> replies = captures();
    for (const Capture& capture : replies) writeWorkingFile(capture.name, capture.reply);
    for (auto _ : state) {
        reduceFrequencyResponse(false);
        for (size_t i = 1; i < replies.size(); ++i) reduceValueList(replies[i].kind, false);
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

void ReduceSixCapturesOnTmpfs(benchmark::State& state) {
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    reduceInDirectory(state, "/dev/shm");
}
BENCHMARK(ReduceSixCapturesOnTmpfs)->Unit(benchmark::kMicrosecond);

void ReduceSixCapturesOnDisk(benchmark::State& state) {
    reduceInDirectory(state, std::filesystem::temp_directory_path());
}
BENCHMARK(ReduceSixCapturesOnDisk)->Unit(benchmark::kMillisecond);

} // namespace
