#pragma once
// The verdict on a chart screen, in places the screens leave free: a badge
// left of the title (a word in a colour, never colour alone) and a mark left
// of each failing row's value; and right of the title, the word SIMULATED on
// a test no instrument measured.
#include "charts/chart_description.h"
#include "platform/pgchart/chart_kit.h"
#include "measurement/verdict.h"
#include "core/test_bench.h"

#include <optional>

namespace qvn {

// Left of the title, on its line; the longest title starts further right than
// the longest word ends.
inline constexpr int BadgeX = 8;
inline constexpr int BadgeY = 6;
inline constexpr const char* FailingRowMark = "*";
// One character cell and a pixel of air left of the value it marks.
inline constexpr int MarkGap = 9;
inline constexpr int MarkColour = 13; // light red

// Right of the title, on its line: the longest title ends further left than the word begins.
inline constexpr const char* SimulatedBenchMark = "SIMULATED";
inline constexpr int SimulatedMarkX = 560;
inline constexpr int SimulatedMarkColour = 15; // yellow, as the notes

// The colour index of the badge: light green, light red, yellow, light cyan.
int badgeColour(Verdict verdict);

struct PixelPoint {
    int x = 0, y = 0;
};

// The upper-left corner of failing row r's mark; nullopt for a row the screen
// does not show (the dropout total).
std::optional<PixelPoint> markPlace(const ChartDescription& chart, size_t row);

// Draws the badge and the marks over the finished screen.
void drawVerdict(ChartKit& kit, const ChartDescription& chart, const MeasurementVerdict& verdict);

// Draws SIMULATED over the finished screen of a test measured on the simulated bench or replayed.
void drawBenchMark(ChartKit& kit, const TestBench& bench);

} // namespace qvn
