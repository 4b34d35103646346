// The terminal front end stepping through the six chart screens (key C): the CPU
// a graphics screen change costs (the screen shrunk into half blocks, its texts
// written, the changed cells turned into bytes; goal: under 2 ms), and the bytes
// the change sends against the least a cell-by-cell painter could send (goal:
// within 1.15 times), with RGB colours sent as they are (COLORTERM=truecolor) and
// as the nearest of 256.
#include "charts/chart_fixtures.h"
#include "charts/sequence_screens.h"
#include "charts/draw_comparison_chart.h"
#include "measurement/working_test_reader.h"
#include "platform/font/utf8.h"
#include "platform/frontend/terminal/cell_painter.h"
#include "platform/frontend/terminal/half_block_picture.h"
#include "support/test_station.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace qvn;
namespace fs = std::filesystem;

struct TerminalSize {
    int rows, cols;
};
constexpr TerminalSize Sizes[] = {{60, 160}, {70, 200}, {80, 240}};

// The six chart screens as the station draws them, from the tests' fixture files.
std::vector<Framebuffer> chartScreens() {
    const fs::path previous = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / "qvn-bench-terminal";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    test::writeChartFixtures();
    auto station = test::makeTestStation();
    std::vector<Framebuffer> screens;
    const RollTest test = *readWorkingTest(".");
    for (const ChartDescription& chart : chartSequenceScreens()) {
        station->display().setGraphicsMode();
        drawComparisonChart(station->display(), station->chartPoints(), chart, test);
        screens.push_back(station->display().graphics);
    }
    fs::current_path(previous);
    fs::remove_all(dir);
    return screens;
}

// The least a painter that writes changed cells could send: the characters of the
// changed cells, one cursor move for each run of them, and a colour code only
// where the foreground or background differs from the cell written before, in the
// colour form the terminal takes.
size_t minimalDiffBytes(const CellGrid& before, const CellGrid& after, ColourForm form) {
    size_t bytes = 0;
    std::optional<CellStyle> style;
    for (int row = 0; row < after.rows(); ++row) {
        bool inRun = false;
        for (int col = 0; col < after.cols(); ++col) {
            const TerminalCell& cell = after.at(row, col);
            if (before.at(row, col) == cell) {
                inRun = false;
                continue;
            }
            if (!inRun) bytes += ("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H").size();
            inRun = true;
            std::string code;
            if (!style || style->fore != cell.style.fore) code += colourParameters(cell.style.fore, false, form);
            if (!style || style->back != cell.style.back)
                code += (code.empty() ? "" : ";") + colourParameters(cell.style.back, true, form);
            if (!code.empty()) bytes += code.size() + 3;
            style = cell.style;
            std::string character;
            appendUtf8(character, cell.character);
            bytes += character.size();
        }
    }
    return bytes;
}

CellGrid halfBlockGrid(const Framebuffer& screen, TerminalSize size) {
    CellGrid grid(size.rows, size.cols);
    putHalfBlockPicture(screen, grid, size.rows - 1); // the last row is the status line's
    return grid;
}

// One iteration: the next chart screen replaces the one on show.
void ChartChange(benchmark::State& state) {
    const TerminalSize size = Sizes[state.range(0)];
    const ColourForm form = state.range(1) ? ColourForm::TrueColour : ColourForm::Numbered;
    const std::vector<Framebuffer> screens = chartScreens();
    CellPainter painter(form);
    painter.paint(halfBlockGrid(screens.back(), size));
    size_t shown = screens.size() - 1, sent = 0, changes = 0;
    for (auto _ : state) {
        shown = (shown + 1) % screens.size();
        const std::string bytes = painter.paint(halfBlockGrid(screens[shown], size));
        sent += bytes.size();
        ++changes;
        benchmark::DoNotOptimize(bytes.data());
    }
    size_t minimal = 0;
    for (size_t i = 0; i < screens.size(); ++i)
        minimal += minimalDiffBytes(halfBlockGrid(screens[(i + screens.size() - 1) % screens.size()], size),
                                    halfBlockGrid(screens[i], size), form);
    const double minimalPerChange = static_cast<double>(minimal) / static_cast<double>(screens.size());
    const double sentPerChange = static_cast<double>(sent) / static_cast<double>(changes);
    state.counters["bytes"] = sentPerChange;
    state.counters["minimal"] = minimalPerChange;
    state.counters["ratio"] = sentPerChange / minimalPerChange;
    state.SetLabel(std::to_string(size.cols) + "x" + std::to_string(size.rows) +
                   (form == ColourForm::TrueColour ? " truecolor" : " 256 colours"));
}
BENCHMARK(ChartChange)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
