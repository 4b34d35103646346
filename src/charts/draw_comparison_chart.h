#pragma once
// Draws one complete comparison chart screen: curves into the screen's point
// arrays, graphics mode, palette, the chart, then the texts of its steps.
#include "charts/chart_description.h"
#include "core/chart_point_arrays.h"
#include "measurement/roll_test.h"
#include "platform/pgchart/chart_kit.h"
#include "platform/video/display.h"
#include "measurement/verdict.h"

namespace qvn {

// The pixel of a label placed at fractions of the 640x480 screen (truncated).
int labelX(double fx);
int labelY(double fy);

// Shown in the test's colour over the plot when the test is incomplete
// (results/incomplete_test_mark.h); the test's curve, values and verdict are not drawn.
inline constexpr const char* IncompleteTestText = "TEST INCOMPLETE: NO RESULTS";

// Draws the chart's measurement of the test on the display with the chart's
// own point arrays among chartPoints, and the verdict's badge and marks last
// when one is given. Returns when the picture is complete. A roll without an
// identification or values leaves those columns empty. A sink sees the same
// chart drawn call by call.
void drawComparisonChart(Display& display, ChartPointsByTitle& chartPoints, const ChartDescription& chart,
                         const RollTest& test, const MeasurementVerdict* verdict = nullptr,
                         ChartDrawingSink* sink = nullptr);

} // namespace qvn
