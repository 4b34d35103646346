// The chart screens: each screen drawn, and drawn and encoded as PNG (the goal:
// under 1 ms); the PNG encodings the writer could use; and our chart-to-PNG side
// by side with gnuplot drawing the same charts from the same working files, with
// its pngcairo and png terminals, measured like for like in the same run:
// without start-up (our station and one gnuplot process are up before the clock
// starts; per chart) and as whole processes (qvn-station drawing the six screens
// against one gnuplot process drawing the six charts). Each comparison reports
// gnuplot's time over ours.
#include "charts/chart_fixtures.h"
#include "charts/sequence_screens.h"
#include "charts/draw_comparison_chart.h"
#include "charts/significant_digits.h"
#include "measurement/derived_figures.h"
#include "measurement/roll_test_reading.h"
#include "measurement/working_test_reader.h"
#include "platform/video/png_writer.h"
#include "support/test_station.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace qvn;
namespace fs = std::filesystem;

// Runs a program to its end, its output thrown away; true when it exits with 0.
bool runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In memory where the machine has it, so that neither side's PNG files wait on a disk.
fs::path scratchFolder() {
    const fs::path memory = "/dev/shm";
    return fs::is_directory(memory) ? memory : fs::temp_directory_path();
}

// A station directory holding the fixture working files, current while it lives.
class FixtureDirectory {
public:
    FixtureDirectory() : previous_(fs::current_path()), dir_(scratchFolder() / "qvn-bench-charts") {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        runProgram({QVN_STATION_BINARY, "init"});
        test::writeChartFixtures();
    }
    ~FixtureDirectory() {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

private:
    fs::path previous_, dir_;
};

void DrawScreen(benchmark::State& state) {
    FixtureDirectory dir;
    const ChartDescription chart = chartSequenceScreens().at(static_cast<size_t>(state.range(0)));
    auto station = test::makeTestStation();
    const RollTest test = *readWorkingTest(".");
    for (auto _ : state) {
        drawComparisonChart(station->display(), station->chartPoints(), chart, test);
        benchmark::DoNotOptimize(station->display().graphics.pixels().data());
    }
    state.SetLabel(chart.sources.title);
}
BENCHMARK(DrawScreen)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// What a screen dump or the web view pays for a chart: drawn and encoded (goal: under 1 ms).
void DrawAndEncodeScreen(benchmark::State& state) {
    FixtureDirectory dir;
    const ChartDescription chart = chartSequenceScreens().at(static_cast<size_t>(state.range(0)));
    auto station = test::makeTestStation();
    size_t bytes = 0;
    const RollTest test = *readWorkingTest(".");
    for (auto _ : state) {
        drawComparisonChart(station->display(), station->chartPoints(), chart, test);
        bytes = encodeFramebufferPng(station->display().graphics).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
    state.SetLabel(chart.sources.title);
}
BENCHMARK(DrawAndEncodeScreen)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// --- the PNG encodings the writer could use, over the six screens ---------

const char* const FilterNames[] = {"none", "sub", "up", "average", "paeth"};

std::vector<Framebuffer> drawnScreens() {
    std::vector<Framebuffer> screens;
    auto station = test::makeTestStation();
    const RollTest test = *readWorkingTest(".");
    for (const ChartDescription& chart : chartSequenceScreens()) {
        drawComparisonChart(station->display(), station->chartPoints(), chart, test);
        screens.push_back(station->display().graphics);
    }
    return screens;
}

void EncodeSixScreens(benchmark::State& state) {
    FixtureDirectory dir;
    const std::vector<Framebuffer> screens = drawnScreens();
    const PngEncoding encoding{static_cast<PngEncoding::Filter>(state.range(0)), static_cast<int>(state.range(1))};
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const Framebuffer& fb : screens) bytes += encodeFramebufferPng(fb, encoding).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_of_six"] = static_cast<double>(bytes);
    state.SetLabel(std::string(FilterNames[state.range(0)]) + " filter, level " + std::to_string(state.range(1)));
}
BENCHMARK(EncodeSixScreens)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2, 3, 4, 6, 9}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.1);

// --- the same charts through gnuplot -------------------------------------

const char* const Green = "#00AA00";
const char* const Red = "#AA0000";
const char* const Grey = "#AAAAAA";
const char* const Yellow = "#FFFF55";

const char* rgbOf(int colourIndex) {
    switch (colourIndex) {
    case MasterColour: return Green;
    case TestColour: return Red;
    case NoteColour: return Yellow;
    default: return Grey;
    }
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\xC4' ? '-' : c;
    }
    return out + "\"";
}

// The labels gnuplot is given: the texts our screen writes over its chart.
class LabelScript {
public:
    LabelScript(const ChartDescription& chart, const RollTest& test) : chart_(chart), test_(test) {}

    void operator()(const chart_step::Texts& s) {
        for (const PlacedText& t : s.texts) add(t.fx, t.fy, t.text, t.colourIndex);
    }
    void operator()(const chart_step::Values& s) {
        const double fx = s.roll == Roll::Master ? chart_.table.masterFx : chart_.table.testFx;
        const auto& rows = data(s.roll).rows;
        for (size_t r = 0; r < rows.size(); ++r) add(fx, chart_.table.rowFy[r], rows[r].text, colourOf(s.roll));
    }
    void operator()(const chart_step::RowLabels& s) {
        for (size_t r = s.first; r < chart_.table.rowLabels.size() && r - s.first < s.count; ++r)
            add(chart_.table.labelFx, chart_.table.rowFy[r], chart_.table.rowLabels[r], LabelColour);
    }
    void operator()(const chart_step::FieldNames&) {
        for (int r = 0; r < HeaderRows; ++r)
            add(chart_.header.nameFx, headerFy(r), std::string(chart_.header.fieldNames[static_cast<size_t>(r)]),
                LabelColour);
    }
    void operator()(const chart_step::Identification& s) {
        const auto rows = roll(s.roll).identification->raw.lines();
        const double fx = s.roll == Roll::Master ? chart_.header.masterFx : chart_.header.testFx;
        for (int r = 0; r < HeaderRows; ++r) add(fx, headerFy(r), rows[static_cast<size_t>(r)], colourOf(s.roll));
    }
    void operator()(const chart_step::CompressionAverages& s) {
        const auto a = compressionAverages(data(s.roll));
        for (size_t g = 0; g < a.size(); ++g) add(s.fx, s.fy[g], formatSignificant(a[g].value_or(0), 2), colourOf(s.roll));
    }
    void operator()(const chart_step::NoiseExtremes& s) {
        const auto e = noiseFigures(data(s.roll));
        add(s.fx, s.lowestFy, formatSignificant(e.lowest.value_or(0), 3), colourOf(s.roll));
        add(s.fx, s.highestFy, formatSignificant(e.highest.value_or(0), 3), colourOf(s.roll));
    }
    void operator()(const chart_step::NoiseRatio& s) {
        add(s.fx, s.fy, formatSignificant(noiseFigures(data(s.roll)).ratio.value_or(0), 7), colourOf(s.roll));
    }
    void operator()(const chart_step::DottedLine&) {
        text_ << "set arrow from screen 0.388, screen 0.08 to screen 0.388, screen 0.95 nohead dt 3 lc rgb '"
              << Green << "'\n";
    }

    std::string text() const { return text_.str(); }

private:
    static int colourOf(Roll roll) { return roll == Roll::Master ? MasterColour : TestColour; }
    const RollResults& roll(Roll which) const { return which == Roll::Master ? test_.master : test_.test; }
    const MeasurementData& data(Roll which) const { return roll(which).of(chart_.measurement); }
    static double headerFy(int r) { return HeaderFirstRowFy + RowSpacing * r; }
    void add(double fx, double fy, const std::string& t, int colourIndex) {
        if (t.empty()) return;
        // gnuplot places a label by its baseline-left point from the bottom of the screen.
        text_ << "set label " << quoted(t) << " at screen " << fx << ", screen " << 1 - fy - 0.014 << " tc rgb '"
              << rgbOf(colourIndex) << "' font 'Monospace,7' noenhanced\n";
    }

    const ChartDescription& chart_;
    const RollTest& test_;
    std::ostringstream text_;
};

// gnuplot's two PNG terminals: cairo's and the GD library's.
const char* const Terminals[] = {"pngcairo", "png"};

std::string gnuplotScript(const ChartDescription& chart, const std::string& png, const std::string& terminal) {
    const size_t n = chart.pointCount();
    std::ostringstream s;
    s << "reset\nset terminal " << terminal << " size 640,480 background '#000000' font 'Monospace,7'\n"
      << "set output '" << png << "'\n"
      << "set border lc rgb '" << Green << "'\n"
      << "set title " << quoted(chart.sources.title) << " tc rgb '" << Green << "' noenhanced\n"
      << "set lmargin at screen 0.07\nset rmargin at screen 0.51\nset tmargin at screen 0.95\n"
      << "set bmargin at screen 0.06\n"
      << "set key at screen 0.98, screen 0.95 tc rgb '" << Green << "' box lc rgb '" << Green << "' noenhanced\n"
      << "set xrange [-0.5:" << n - 0.5 << "]\nset tics tc rgb '" << Green << "'\nset xtics (";
    bool first = true;
    for (size_t i = 0; i < n; ++i)
        if (!chart.categoryLabels[i].empty()) {
            s << (first ? "" : ", ") << quoted(chart.categoryLabels[i]) << " " << i;
            first = false;
        }
    s << ")\n";
    LabelScript labels(chart, *readWorkingTest("."));
    for (const ChartStep& step : chart.steps) std::visit(labels, step);
    s << labels.text();
    const char* with = chart.style == ChartStyle::Lines ? "lines dt (6,2)" : "points pt 5 ps 0.4";
    // The first line of a curve file is the right-hand point.
    const auto k = static_cast<size_t>(chart.measurement);
    s << "plot " << quoted(AutomaticTestFiles.master.curves[k]) << " every ::0::" << n - 1 << " using (" << n - 1
      << "-$0):1 with " << with << " lc rgb '" << Green << "' title " << quoted(chart.sources.masterLegend) << ", "
      << quoted(AutomaticTestFiles.test.curves[k]) << " every ::0::" << n - 1 << " using (" << n - 1 << "-$0):1 with "
      << with << " lc rgb '" << Red << "' title " << quoted(chart.sources.testLegend) << "\n";
    return s.str();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One gnuplot process, up before any timing, fed one chart's script at a time.
class GnuplotSession {
public:
    GnuplotSession() {
        int toGnuplot[2], fromGnuplot[2];
        if (::pipe(toGnuplot) != 0 || ::pipe(fromGnuplot) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toGnuplot[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // Its print goes to standard error, which it does not buffer: the sign that a chart is done.
        posix_spawn_file_actions_adddup2(&actions, fromGnuplot[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, toGnuplot[1]);
        posix_spawn_file_actions_addclose(&actions, fromGnuplot[0]);
        char name[] = "gnuplot";
        char* argv[] = {name, nullptr};
        if (posix_spawnp(&pid_, name, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toGnuplot[0]);
        ::close(fromGnuplot[1]);
        in_ = toGnuplot[1];
        out_ = fromGnuplot[0];
    }
    ~GnuplotSession() {
        ::close(in_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        ::close(out_);
    }
    GnuplotSession(const GnuplotSession&) = delete;
    GnuplotSession& operator=(const GnuplotSession&) = delete;

    // Runs the script; returns once its PNG file is closed.
    bool run(const std::string& script) {
        if (pid_ <= 0) return false;
        const std::string text = script + "unset output\nprint '" + Done + "'\n";
        for (size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(in_, text.data() + sent, text.size() - sent);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        std::string heard;
        char buffer[256];
        while (heard.find(Done) == std::string::npos) {
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) return false;
            heard.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

private:
    static constexpr const char* Done = "qvn-chart-done";
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
};

bool gnuplotInstalled(benchmark::State& state) {
    if (runProgram({"gnuplot", "--version"})) return true;
    state.SkipWithError("gnuplot is not installed (scripts/setup installs gnuplot-nox)");
    return false;
}

void keepPngsWhenAsked() {
    if (const char* keep = std::getenv("QVN_BENCH_PNG_DIR")) {
        fs::create_directories(keep);
        for (const auto& entry : fs::recursive_directory_iterator("."))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
}

// Each chart to a PNG file, the programs already running: our station draws and writes
// it, one gnuplot process draws the same chart. The time is ours; gnuplot's per chart,
// and the lowest of the six ratios, are counters.
void ChartToPngWithoutStartUp(benchmark::State& state) {
    if (!gnuplotInstalled(state)) return;
    FixtureDirectory dir;
    const std::string terminal = Terminals[state.range(0)];
    const auto screens = chartSequenceScreens();
    std::vector<std::string> scripts;
    for (size_t i = 0; i < screens.size(); ++i)
        scripts.push_back(gnuplotScript(screens[i], "gnuplot" + std::to_string(i) + ".png", terminal));
    auto station = test::makeTestStation();
    GnuplotSession gnuplot;
    // Fonts and caches warm on both sides before anything counts.
    for (size_t i = 0; i < screens.size(); ++i) {
        drawComparisonChart(station->display(), station->chartPoints(), screens[i], *readWorkingTest("."));
        writeFramebufferPng("ours" + std::to_string(i) + ".png", station->display().graphics);
        if (!gnuplot.run(scripts[i])) {
            state.SkipWithError("gnuplot failed");
            return;
        }
    }
    std::vector<double> ours(screens.size()), theirs(screens.size());
    // Each side draws the six charts in a row, as a station walking its screens would.
    for (auto _ : state) {
        double ourSeconds = 0;
        for (size_t i = 0; i < screens.size(); ++i) {
            const auto ourStart = std::chrono::steady_clock::now();
            // The working files are read for each chart, as gnuplot reads them.
            drawComparisonChart(station->display(), station->chartPoints(), screens[i], *readWorkingTest("."));
            writeFramebufferPng("ours" + std::to_string(i) + ".png", station->display().graphics);
            const double chartSeconds = secondsSince(ourStart);
            ours[i] += chartSeconds;
            ourSeconds += chartSeconds;
        }
        for (size_t i = 0; i < screens.size(); ++i) {
            const auto theirStart = std::chrono::steady_clock::now();
            gnuplot.run(scripts[i]);
            theirs[i] += secondsSince(theirStart);
        }
        state.SetIterationTime(ourSeconds);
    }
    const double charts = static_cast<double>(state.iterations()) * static_cast<double>(screens.size());
    const double ourTotal = std::accumulate(ours.begin(), ours.end(), 0.0);
    const double theirTotal = std::accumulate(theirs.begin(), theirs.end(), 0.0);
    double lowest = theirs[0] / ours[0];
    for (size_t i = 0; i < screens.size(); ++i) lowest = std::min(lowest, theirs[i] / ours[i]);
    state.counters["ours_ms_per_chart"] = ourTotal / charts * 1e3;
    state.counters["gnuplot_ms_per_chart"] = theirTotal / charts * 1e3;
    state.counters["gnuplot_over_ours"] = theirTotal / ourTotal;
    state.counters["lowest_chart_ratio"] = lowest;
    state.SetLabel(terminal);
    keepPngsWhenAsked();
}
BENCHMARK(ChartToPngWithoutStartUp)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The six charts to PNG files by whole processes, start to exit: qvn-station walking the
// six chart screens of main-menu key 4 with a dump at each (also the main menu before and
// after them), against one gnuplot process drawing the six charts.
void SixChartsAsWholeProcesses(benchmark::State& state) {
    if (!gnuplotInstalled(state)) return;
    FixtureDirectory dir;
    const std::string terminal = Terminals[state.range(0)];
    const auto screens = chartSequenceScreens();
    std::ofstream sixCharts("six.gp");
    for (size_t i = 0; i < screens.size(); ++i)
        sixCharts << gnuplotScript(screens[i], "gnuplot" + std::to_string(i) + ".png", terminal);
    sixCharts.close();
    const std::vector<std::string> station = {QVN_STATION_BINARY, "--display=headless", "--clock=virtual", "--bus=sim",
                                              "--keys=4CCCCCC7", "--dump=d"};
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        fs::remove_all("d");
        const auto ourStart = std::chrono::steady_clock::now();
        if (!runProgram(station)) state.SkipWithError("qvn-station failed");
        const double ourSeconds = secondsSince(ourStart);
        const auto theirStart = std::chrono::steady_clock::now();
        if (!runProgram({"gnuplot", "six.gp"})) state.SkipWithError("gnuplot failed");
        theirs += secondsSince(theirStart);
        ours += ourSeconds;
        state.SetIterationTime(ourSeconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / iterations * 1e3;
    state.counters["gnuplot_ms"] = theirs / iterations * 1e3;
    state.counters["gnuplot_over_ours"] = theirs / ours;
    state.SetLabel(terminal);
    keepPngsWhenAsked();
}
BENCHMARK(SixChartsAsWholeProcesses)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
