// The terminal front end stepping through the six chart screens (key C): the CPU
// a graphics screen change costs (the screen shrunk into half blocks, its texts
// written, the changed cells turned into bytes; goal: under 2 ms), and the bytes
// the change sends against the least a cell-by-cell painter could send (goal:
// within 1.15 times), with RGB colours sent as they are (COLORTERM=truecolor) and
// as the nearest of 256. With 256 colours also against a real painter: ncurses,
// given the same grids in the same colours on an xterm-256color, counting the
// bytes it sends for the same changes (its CPU per change beside ours).
#include "charts/chart_fixtures.h"
#include "charts/sequence_screens.h"
#include "charts/draw_comparison_chart.h"
#include "measurement/working_test_reader.h"
#include "platform/font/utf8.h"
#include "platform/frontend/terminal/cell_painter.h"
#include "platform/frontend/terminal/half_block_picture.h"
#include "support/test_station.h"

#include <benchmark/benchmark.h>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#undef timeout
#undef clear
#undef erase
#undef refresh

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>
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

// The colour number ncurses is given for what our painter sends as 256 colours: -1 for the
// terminal's default, 0-15 the standard colours (SGR 30-37 and 90-97), else the number after 38;5.
int numberedColour(TerminalColour colour) {
    const std::string parameters = colourParameters(colour, false, ColourForm::Numbered);
    if (parameters.starts_with("38;5;")) return std::stoi(parameters.substr(5));
    const int code = std::stoi(parameters);
    if (code >= 30 && code <= 37) return code - 30;
    if (code >= 90 && code <= 97) return code - 90 + 8;
    return -1;
}

// ncurses painting the same grids on an xterm-256color of the same size, its output into a
// file: the bytes of each change are what the file grew by.
class CursesPainter {
public:
    CursesPainter(int rows, int cols) : out_(std::tmpfile()), in_(std::fopen("/dev/null", "r")) {
        ::setenv("LINES", std::to_string(rows).c_str(), 1);
        ::setenv("COLUMNS", std::to_string(cols).c_str(), 1);
        screen_ = newterm("xterm-256color", out_, in_);
        if (!screen_) return;
        set_term(screen_);
        start_color();
        use_default_colors();
    }
    ~CursesPainter() {
        if (screen_) {
            endwin();
            delscreen(screen_);
        }
        std::fclose(out_);
        std::fclose(in_);
    }
    CursesPainter(const CursesPainter&) = delete;
    CursesPainter& operator=(const CursesPainter&) = delete;

    bool working() const { return screen_ != nullptr; }

    // The bytes ncurses sends to bring the terminal from the last grid to this one.
    size_t paint(const CellGrid& grid) {
        const long before = written();
        for (int row = 0; row < grid.rows(); ++row)
            for (int col = 0; col < grid.cols(); ++col) {
                const TerminalCell& cell = grid.at(row, col);
                const wchar_t character[2] = {static_cast<wchar_t>(cell.character), L'\0'};
                attr_t attributes = A_NORMAL;
                if (cell.style.attributes & BoldAttribute) attributes |= A_BOLD;
                if (cell.style.attributes & UnderlineAttribute) attributes |= A_UNDERLINE;
                int pair = pairOf(cell.style);
                cchar_t shown;
                setcchar(&shown, character, attributes, 0, &pair);
                mvadd_wch(row, col, &shown);
            }
        wrefresh(stdscr);
        return static_cast<size_t>(written() - before);
    }

private:
    long written() {
        std::fflush(out_);
        return static_cast<long>(::lseek(fileno(out_), 0, SEEK_END));
    }
    int pairOf(const CellStyle& style) {
        const auto key = std::pair(numberedColour(style.fore), numberedColour(style.back));
        const auto [at, added] = pairs_.try_emplace(key, static_cast<int>(pairs_.size()) + 1);
        if (added) init_extended_pair(at->second, key.first, key.second);
        return at->second;
    }

    std::FILE* out_;
    std::FILE* in_;
    SCREEN* screen_ = nullptr;
    std::map<std::pair<int, int>, int> pairs_;
};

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

// The same changes in 256 colours, painted by ours and by ncurses in the same run: the bytes
// of each per change, their ratio, and the CPU each takes to turn a grid into bytes.
void ChartChangeAgainstCurses(benchmark::State& state) {
    const TerminalSize size = Sizes[state.range(0)];
    const std::vector<Framebuffer> screens = chartScreens();
    std::vector<CellGrid> grids;
    for (const Framebuffer& screen : screens) grids.push_back(halfBlockGrid(screen, size));
    CellPainter ours(ColourForm::Numbered);
    CursesPainter curses(size.rows, size.cols);
    if (!curses.working()) {
        state.SkipWithError("ncurses has no xterm-256color here");
        return;
    }
    ours.paint(grids.back());
    curses.paint(grids.back());
    size_t shown = grids.size() - 1, ourBytes = 0, theirBytes = 0, changes = 0;
    double ourSeconds = 0, theirSeconds = 0;
    for (auto _ : state) {
        shown = (shown + 1) % grids.size();
        auto start = std::chrono::steady_clock::now();
        ourBytes += ours.paint(grids[shown]).size();
        ourSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        theirBytes += curses.paint(grids[shown]);
        theirSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++changes;
    }
    const double n = static_cast<double>(changes);
    state.counters["bytes"] = static_cast<double>(ourBytes) / n;
    state.counters["ncurses_bytes"] = static_cast<double>(theirBytes) / n;
    state.counters["ratio"] = static_cast<double>(ourBytes) / static_cast<double>(theirBytes);
    state.counters["ms"] = ourSeconds / n * 1e3;
    state.counters["ncurses_ms"] = theirSeconds / n * 1e3;
    state.SetLabel(std::to_string(size.cols) + "x" + std::to_string(size.rows) + " 256 colours");
}
BENCHMARK(ChartChangeAgainstCurses)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
