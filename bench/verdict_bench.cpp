// Judging a whole automatic test: the six measurements of a simulated roll
// against another roll as its master, by the default limits. Goal: under 50 µs.
//  - JudgeWholeTestInMemory: the judgement alone, on the value texts.
//  - JudgeWholeTestFromWorkingFiles: with the twelve value files, the roll's
//    header and "limits.toml" read and parsed, as a screen or the store does it.
// The ratio printed last is the judgement's share of the goal in this run.
#include "measurement/roll_test_reading.h"
#include "measurement/row_table.h"
#include "measurement/value_reading.h"
#include "results/frequency_response_reduction.h"
#include "results/value_list_reduction.h"
#include "results/working_file_io.h"
#include "sim/roll_measurements.h"
#include "verdict/default_limits.h"
#include "verdict/judge_test.h"
#include "verdict/limits_file.h"
#include "verdict/working_verdict.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace qvn;

constexpr double GoalMicroseconds = 50.0;

// The value files of a simulated roll, in JudgedMeasurements order.
using ValueFiles = std::array<std::string, MeasurementCount>;

ValueFiles valuesOf(const sim::RollMeasurements& roll) {
    return {reduceFrequencyResponseText(roll.frequencyResponse()).values,
            reduceValueListText(TestKind::ThirdHarmonic, false, roll.thirdHarmonic()).values,
            reduceValueListText(TestKind::MaximumOutput, false, roll.maximumOutput()).values,
            reduceValueListText(TestKind::SpectralNoise, false, roll.spectralNoise()).values,
            reduceValueListText(TestKind::FlutterWow, false, roll.flutterWow()).values,
            reduceValueListText(TestKind::Dropout, false, roll.dropouts()).values};
}

RollResults rollOf(const ValueFiles& values) {
    RollResults roll;
    for (size_t i = 0; i < MeasurementCount; ++i) {
        roll.measurements[i].valuesRead = true;
        roll.measurements[i].rows = valueRows(values[i], rowTable(JudgedMeasurements[i]).rows.size());
    }
    return roll;
}

const Limits& defaultLimits() {
    static const LimitsReading reading = parseLimits(DefaultLimitsText);
    return reading.book->newBase.base;
}

void JudgeWholeTestInMemory(benchmark::State& state) {
    const RollResults test = rollOf(valuesOf(sim::RollMeasurements(42)));
    const RollResults master = rollOf(valuesOf(sim::RollMeasurements(7)));
    for (auto _ : state) benchmark::DoNotOptimize(judgeTest(test, master, defaultLimits()));
}
BENCHMARK(JudgeWholeTestInMemory)->Unit(benchmark::kMicrosecond);

void JudgeWholeTestFromWorkingFiles(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "qvn-bench-verdict-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a directory");
        return;
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const ValueFiles test = valuesOf(sim::RollMeasurements(42));
    const ValueFiles master = valuesOf(sim::RollMeasurements(7));
    for (size_t i = 0; i < MeasurementCount; ++i) {
        writeWorkingFile(AutomaticTestFiles.test.values[i], test[i]);
        writeWorkingFile(AutomaticTestFiles.master.values[i], master[i]);
    }
    writeWorkingFile(files::RollHeader, "Ja02/80\n02:03\n");
    writeWorkingFile(LimitsFileName, DefaultLimitsText);
    for (auto _ : state) benchmark::DoNotOptimize(judgeWorkingTest("."));
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(JudgeWholeTestFromWorkingFiles)->Unit(benchmark::kMicrosecond);

// The share of the goal, timed here so that it is measured in the same run.
void printShareOfGoal() {
    const RollResults test = rollOf(valuesOf(sim::RollMeasurements(42)));
    const RollResults master = rollOf(valuesOf(sim::RollMeasurements(7)));
    constexpr int Rounds = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) benchmark::DoNotOptimize(judgeTest(test, master, defaultLimits()));
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / Rounds;
    std::printf("judging a whole test: %.2f us, %.3f of the %.0f us goal\n", us, us / GoalMicroseconds, GoalMicroseconds);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printShareOfGoal();
    return 0;
}
