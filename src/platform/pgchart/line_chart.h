#pragma once
// The multi-series line chart: the default environment (chart window and data
// window with borders, centred main title, no subtitle, no axis titles, no grid,
// an automatically scaled value axis with tick labels, one category per point,
// a legend right of the data window) and the one call that draws it all.
#include "platform/pgchart/chart_palette.h"
#include "platform/pgchart/value_axis.h"
#include "platform/video/framebuffer.h"

#include <span>
#include <string>
#include <vector>

namespace qvn {

enum class ChartStyle { Lines, Points };

// Sizes of the drawing, in pixels (shared with the page that draws a chart as vector graphics).
inline constexpr int TickLength = 4;
inline constexpr int TickLabelGap = 3;     // tick mark to its label
inline constexpr int LegendPadding = 6;
inline constexpr int LegendRowHeight = 12;
inline constexpr int LegendSwatch = 24;    // the sample line in front of each legend text
enum class Border { None, Drawn };

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0; // inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool operator==(const PixelRect&) const = default;
};

struct ChartEnvironment {
    ChartStyle style = ChartStyle::Lines;
    std::string mainTitle;
    PixelRect chartWindow{0, 0, Framebuffer::Width - 1, Framebuffer::Height - 1};
    Border chartBorder = Border::Drawn;
    Border dataBorder = Border::Drawn;
};

ChartEnvironment defaultLineChart(ChartStyle style);

struct ChartSeries {
    std::span<const float> values; // one per category; non-finite values are not drawn
    std::string legend;
};

struct ChartData {
    std::span<const std::string> categoryLabels; // one per point, empty labels draw nothing
    std::vector<ChartSeries> series;             // series k is drawn with palette entry k + 1
};

// Where everything goes; computed before drawing so tests can check it.
struct ChartLayout {
    PixelRect dataWindow;
    PixelRect plotArea; // the data window less an inner margin, where points fall
    PixelRect legend;
    ValueAxis axis;
    int titleX = 0, titleY = 0;

    int categoryX(int category, int categoryCount) const;
    int valueY(double value) const;
};

ChartLayout layoutLineChart(const ChartEnvironment& env, const ChartData& data);

// The categories the points are spread over: the labels or the longest series.
int categoryCount(const ChartData& data);

// Blanks the chart window to entry 0 and draws frame, title, axes, ticks, category
// labels, series and legend, the frame and texts in entry 1.
void drawLineChart(Framebuffer& fb, const ChartPalette& palette, const ChartEnvironment& env, const ChartData& data);

} // namespace qvn
