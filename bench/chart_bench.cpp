// The chart screens: each screen drawn into the framebuffer (the goal: under
// 1 ms each), and side by side the six screens rendered to PNG files by us
// and by gnuplot from the same working files (the ratio gnuplot / ours).
#include "charts/chart_file_reading.h"
#include "charts/chart_fixtures.h"
#include "charts/chart_sequence.h"
#include "charts/compression_averages.h"
#include "charts/draw_comparison_chart.h"
#include "charts/noise_figures.h"
#include "charts/significant_digits.h"
#include "platform/video/png_writer.h"
#include "results/header_file.h"
#include "support/test_station.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace qvn;
namespace fs = std::filesystem;

// A directory holding the fixture working files, current while it lives.
class FixtureDirectory {
public:
    FixtureDirectory() : previous_(fs::current_path()), dir_(fs::temp_directory_path() / "qvn-bench-charts") {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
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
    for (auto _ : state) {
        drawComparisonChart(station->display(), station->chartPoints(), chart);
        benchmark::DoNotOptimize(station->display().graphics.pixels().data());
    }
    state.SetLabel(chart.sources.title);
}
BENCHMARK(DrawScreen)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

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
    explicit LabelScript(const ChartDescription& chart) : chart_(chart) {}

    void operator()(const chart_step::Texts& s) {
        for (const PlacedText& t : s.texts) add(t.fx, t.fy, t.text, t.colourIndex);
    }
    void operator()(const chart_step::Values& s) {
        const double fx = s.roll == Roll::Master ? chart_.table.masterFx : chart_.table.testFx;
        const auto tokens = readTokenFile(chart_.files(s.roll).values, chart_.table.rowFy.size());
        for (size_t r = 0; r < tokens.size(); ++r) add(fx, chart_.table.rowFy[r], tokens[r], colourOf(s.roll));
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
        const HeaderFile h = *readHeaderFile(chart_.files(s.roll).header);
        std::vector<std::string> rows = {h.dateItem, h.timeItem};
        for (const auto& f : h.fields()) rows.push_back(f);
        const double fx = s.roll == Roll::Master ? chart_.header.masterFx : chart_.header.testFx;
        for (int r = 0; r < HeaderRows; ++r) add(fx, headerFy(r), rows[static_cast<size_t>(r)], colourOf(s.roll));
    }
    void operator()(const chart_step::CompressionAverages& s) {
        const auto a = compressionAverages(chart_.files(s.roll).curve);
        for (size_t g = 0; g < a.size(); ++g) add(s.fx, s.fy[g], formatSignificant(a[g], 2), colourOf(s.roll));
    }
    void operator()(const chart_step::NoiseExtremes& s) {
        const auto e = noiseExtremes(chart_.files(s.roll).curve);
        add(s.fx, s.lowestFy, formatSignificant(e.lowest, 3), colourOf(s.roll));
        add(s.fx, s.highestFy, formatSignificant(e.highest, 3), colourOf(s.roll));
    }
    void operator()(const chart_step::NoiseRatio& s) {
        add(s.fx, s.fy, signalToNoiseText(chart_.files(s.roll).curve), colourOf(s.roll));
    }
    void operator()(const chart_step::DottedLine&) {
        text_ << "set arrow from screen 0.388, screen 0.08 to screen 0.388, screen 0.95 nohead dt 3 lc rgb '"
              << Green << "'\n";
    }

    std::string text() const { return text_.str(); }

private:
    static int colourOf(Roll roll) { return roll == Roll::Master ? MasterColour : TestColour; }
    static double headerFy(int r) { return HeaderFirstRowFy + RowSpacing * r; }
    void add(double fx, double fy, const std::string& t, int colourIndex) {
        if (t.empty()) return;
        // gnuplot places a label by its baseline-left point from the bottom of the screen.
        text_ << "set label " << quoted(t) << " at screen " << fx << ", screen " << 1 - fy - 0.014 << " tc rgb '"
              << rgbOf(colourIndex) << "' font 'Monospace,7' noenhanced\n";
    }

    const ChartDescription& chart_;
    std::ostringstream text_;
};

std::string gnuplotScript(const ChartDescription& chart, const std::string& png) {
    const size_t n = chart.pointCount();
    std::ostringstream s;
    s << "set terminal pngcairo size 640,480 background '#000000' font 'Monospace,7'\n"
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
    LabelScript labels(chart);
    for (const ChartStep& step : chart.steps) std::visit(labels, step);
    s << labels.text();
    const char* with = chart.style == ChartStyle::Lines ? "lines dt (6,2)" : "points pt 5 ps 0.4";
    // The first line of a curve file is the right-hand point.
    s << "plot " << quoted(chart.sources.master.curve) << " every ::0::" << n - 1 << " using (" << n - 1
      << "-$0):1 with " << with << " lc rgb '" << Green << "' title " << quoted(chart.sources.masterLegend) << ", "
      << quoted(chart.sources.test.curve) << " every ::0::" << n - 1 << " using (" << n - 1 << "-$0):1 with "
      << with << " lc rgb '" << Red << "' title " << quoted(chart.sources.testLegend) << "\n";
    return s.str();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SixScreensToPngBesideGnuplot(benchmark::State& state) {
    if (std::system("gnuplot --version >/dev/null 2>&1") != 0) {
        state.SkipWithError("gnuplot is not installed (scripts/setup installs gnuplot-nox)");
        return;
    }
    FixtureDirectory dir;
    const auto screens = chartSequenceScreens();
    for (size_t i = 0; i < screens.size(); ++i) {
        std::ofstream(std::to_string(i) + ".gp")
            << gnuplotScript(screens[i], "gnuplot" + std::to_string(i) + ".png");
    }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto ourStart = std::chrono::steady_clock::now();
        auto station = test::makeTestStation();
        for (size_t i = 0; i < screens.size(); ++i) {
            drawComparisonChart(station->display(), station->chartPoints(), screens[i]);
            writeFramebufferPng("ours" + std::to_string(i) + ".png", station->display().graphics);
        }
        const double ourSeconds = secondsSince(ourStart);
        const auto theirStart = std::chrono::steady_clock::now();
        for (size_t i = 0; i < screens.size(); ++i)
            if (std::system(("gnuplot " + std::to_string(i) + ".gp").c_str()) != 0)
                state.SkipWithError("gnuplot failed");
        const double theirSeconds = secondsSince(theirStart);
        ours += ourSeconds;
        theirs += theirSeconds;
        state.SetIterationTime(ourSeconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / iterations * 1e3;
    state.counters["gnuplot_ms"] = theirs / iterations * 1e3;
    state.counters["gnuplot_over_ours"] = theirs / ours;
    if (const char* keep = std::getenv("QVN_BENCH_PNG_DIR")) {
        fs::create_directories(keep);
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
}
BENCHMARK(SixScreensToPngBesideGnuplot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
