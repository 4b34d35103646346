/*
 * Draws a line chart in two stages: layoutLineChart derives the value axis and the rectangles from
 * the chart window and the data, then drawLineChart paints them from back to front. The legend is
 * sized from its texts and set against the right edge, and the data window takes the width left
 * between the tick labels and the legend. Ticks, lines and marks line up because they share the
 * layout's categoryX and valueY. Series k takes palette entry k + 1, so the first series shares
 * entry 1 with the frame and the texts.
 */
#include "platform/pgchart/line_chart.h"

#include "platform/pgchart/chart_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qvn {

namespace {

constexpr int OuterMargin = 8;     // chart window border to anything inside
constexpr int TitleTop = 6;
constexpr int TitleGap = 8;        // title to data window / legend
// A plot mark reaches 4 pixels from its centre, so an inset of 6 keeps the outermost marks inside
// the data window.
constexpr int PlotInset = 6;       // data window border to the outermost points
constexpr int LegendGap = 8;       // data window to legend

constexpr uint8_t TextEntry = 1;   // frame, title, axes, labels and legend texts
constexpr uint8_t BackgroundEntry = 0;

// Draws a line with a 16-bit on/off pattern; the phase runs on across calls.
class PatternPen {
public:
    PatternPen(Framebuffer& fb, uint8_t colour, uint16_t style) : fb_(fb), colour_(colour), style_(style) {}

    // Bresenham's algorithm with both end points included. From (0, 0) to (4, 2) it visits (0, 0),
    // (1, 1), (2, 1), (3, 2) and (4, 2).
    void line(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            // The shared end point of two segments is plotted once.
            if (!(x0 == lastX_ && y0 == lastY_)) plot(x0, y0);
            if (x0 == x1 && y0 == y1) break;
            // Taken once per round, before err changes: both tests below must see the same value,
            // and when both pass the step is diagonal.
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }

private:
    void plot(int x, int y) {
        if (style_ & (0x8000 >> (step_ % 16))) fb_.setPixel(x, y, colour_);
        // Pixels in the off part of the pattern count as steps too, and are remembered as the last
        // point. With style 0xF0F0 four pixels are drawn, then four skipped.
        ++step_;
        lastX_ = x;
        lastY_ = y;
    }

    Framebuffer& fb_;
    uint8_t colour_;
    uint16_t style_;
    unsigned step_ = 0;
    int lastX_ = -1, lastY_ = -1;
};

// The right and bottom bounds belong to the rectangle, here and in fillRect.
void drawRect(Framebuffer& fb, const PixelRect& r, uint8_t colour) {
    for (int x = r.left; x <= r.right; ++x) {
        fb.setPixel(x, r.top, colour);
        fb.setPixel(x, r.bottom, colour);
    }
    for (int y = r.top; y <= r.bottom; ++y) {
        fb.setPixel(r.left, y, colour);
        fb.setPixel(r.right, y, colour);
    }
}

// The texts under the rectangle are covered with it.
void fillRect(Framebuffer& fb, const PixelRect& r, uint8_t colour) {
    // Row by row, clipped to the screen as each pixel would be.
    const int left = std::max(r.left, 0), right = std::min(r.right, Framebuffer::Width - 1);
    // memset goes past setPixel and its clipping, so the bounds are cut here. The left <= right
    // test keeps a rectangle wholly beside the screen from giving a negative length, which would
    // turn into a huge size.
    for (int y = std::max(r.top, 0); y <= std::min(r.bottom, Framebuffer::Height - 1) && left <= right; ++y)
        std::memset(fb.pixels().data() + static_cast<size_t>(y) * Framebuffer::Width + left, colour & 0x0F,
                    static_cast<size_t>(right - left + 1));
    fb.texts.removeWithin(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
}

ValueAxis axisFor(const ChartData& data) {
    double lowest = INFINITY, highest = -INFINITY;
    for (const ChartSeries& s : data.series)
        for (float v : s.values)
            if (std::isfinite(v)) {
                lowest = std::min(lowest, static_cast<double>(v));
                highest = std::max(highest, static_cast<double>(v));
            }
    // Without a single finite value lowest is still infinite; the axis is then scaled from 0 to 0.
    if (!std::isfinite(lowest)) lowest = highest = 0;
    return scaleValueAxis(lowest, highest);
}

size_t longestTickLabel(const ValueAxis& axis) {
    // Starts at 1 so that room for one character stays even if there are no ticks.
    size_t longest = 1;
    for (double t : axis.ticks()) longest = std::max(longest, axis.tickLabel(t).size());
    return longest;
}

size_t longestLegend(const ChartData& data) {
    size_t longest = 0;
    for (const ChartSeries& s : data.series) longest = std::max(longest, s.legend.size());
    return longest;
}


} // namespace

int categoryCount(const ChartData& data) {
    // The longest of the label list and the series decides: 3 labels with a series of 5 values
    // make 5 slots, so no point falls beyond the last slot.
    size_t n = data.categoryLabels.size();
    for (const ChartSeries& s : data.series) n = std::max(n, s.values.size());
    return static_cast<int>(n);
}

ChartEnvironment defaultLineChart(ChartStyle style) {
    ChartEnvironment env;
    env.style = style;
    return env;
}

int ChartLayout::categoryX(int category, int count) const {
    // Each category owns an equal slot; its point sits in the middle of the slot.
    const double slot = static_cast<double>(plotArea.width()) / std::max(count, 1);
    return plotArea.left + static_cast<int>(std::floor(slot * (category + 0.5)));
}

int ChartLayout::valueY(double value) const {
    // Needs axis.high to differ from axis.low. Screen rows grow downwards, hence the subtraction
    // from the bottom: on an axis from 0 to 10 with a height of 101 and bottom 200, the value 2.5
    // has share 0.25 and lands on row 175.
    const double share = (value - axis.low) / (axis.high - axis.low);
    return plotArea.bottom - static_cast<int>(std::lround(share * (plotArea.height() - 1)));
}

ChartLayout layoutLineChart(const ChartEnvironment& env, const ChartData& data) {
    ChartLayout layout;
    const PixelRect& cw = env.chartWindow;
    // Comes first because the width of the tick labels sets the left edge of the data window.
    layout.axis = axisFor(data);
    layout.titleX = cw.left + (cw.width() - chartTextWidth(env.mainTitle)) / 2;
    layout.titleY = cw.top + TitleTop;
    const int contentTop = layout.titleY + ChartCellSize + TitleGap;

    // The three paddings stand before the swatch, between swatch and text, and after the text;
    // drawLineChart places them by the same sums.
    const int legendWidth = LegendPadding * 3 + LegendSwatch + static_cast<int>(longestLegend(data)) * ChartCellSize;
    const int legendHeight = LegendPadding * 2 + static_cast<int>(data.series.size()) * LegendRowHeight - 4;
    layout.legend = {cw.right - OuterMargin - legendWidth + 1, contentTop, cw.right - OuterMargin,
                     contentTop + legendHeight - 1};

    const int tickLabelWidth = static_cast<int>(longestTickLabel(layout.axis)) * ChartCellSize;
    // From the window's border inwards: margin, longest label, gap, tick. drawLineChart steps back
    // from the data window by the same amounts, so a change here needs one there.
    layout.dataWindow = {cw.left + OuterMargin + tickLabelWidth + TickLabelGap + TickLength, contentTop,
                         layout.legend.left - LegendGap,
                         cw.bottom - OuterMargin - ChartCellSize - TickLabelGap - TickLength};
    layout.plotArea = {layout.dataWindow.left + PlotInset, layout.dataWindow.top + PlotInset,
                       layout.dataWindow.right - PlotInset, layout.dataWindow.bottom - PlotInset};
    return layout;
}

void drawLineChart(Framebuffer& fb, const ChartPalette& palette, const ChartEnvironment& env, const ChartData& data) {
    const ChartLayout layout = layoutLineChart(env, data);
    const uint8_t ink = palette[TextEntry].colour;
    const PixelRect& dw = layout.dataWindow;
    const int count = categoryCount(data);

    // Must come first: it covers the previous chart and drops its texts from the text layer, so a
    // redraw does not pile up labels.
    fillRect(fb, env.chartWindow, palette[BackgroundEntry].colour);
    if (env.chartBorder == Border::Drawn) drawRect(fb, env.chartWindow, ink);
    drawChartText(fb, layout.titleX, layout.titleY, env.mainTitle, ink);
    if (env.dataBorder == Border::Drawn) drawRect(fb, dw, ink);

    for (double tick : layout.axis.ticks()) {
        const int y = layout.valueY(tick);
        for (int x = dw.left - TickLength; x < dw.left; ++x) fb.setPixel(x, y, ink);
        const std::string label = layout.axis.tickLabel(tick);
        // Right-aligned against the tick, with the 8-pixel cell starting 4 rows above it.
        drawChartText(fb, dw.left - TickLength - TickLabelGap - chartTextWidth(label), y - ChartCellSize / 2, label,
                      ink);
    }

    for (int i = 0; i < static_cast<int>(data.categoryLabels.size()); ++i) {
        const std::string& label = data.categoryLabels[static_cast<size_t>(i)];
        // An empty label leaves out the tick as well but keeps its slot, so a caller can label
        // only some of the categories.
        if (label.empty()) continue;
        const int x = layout.categoryX(i, count);
        for (int y = dw.bottom + 1; y <= dw.bottom + TickLength; ++y) fb.setPixel(x, y, ink);
        drawChartText(fb, x - chartTextWidth(label) / 2, dw.bottom + TickLength + TickLabelGap, label, ink);
    }

    for (size_t k = 0; k < data.series.size(); ++k) {
        // Entries 1 to 15 serve the series, which limits a chart to 15 of them: the palette's
        // checked access throws for a sixteenth.
        const ChartPaletteEntry& entry = palette[static_cast<int>(k) + 1];
        const auto& values = data.series[k].values;
        if (env.style == ChartStyle::Lines) {
            // One pen for the whole series, so the dash pattern runs on through the data points
            // and does not restart at each segment.
            PatternPen pen(fb, entry.colour, entry.lineStyle);
            bool havePrevious = false;
            int px = 0, py = 0;
            for (size_t i = 0; i < values.size(); ++i) {
                if (!std::isfinite(values[i])) {
                    // A value that is not finite breaks the line: 1, 2, NaN, 4, 5 gives two
                    // separate segments. A value alone between two gaps shows only its mark.
                    havePrevious = false;
                    continue;
                }
                const int x = layout.categoryX(static_cast<int>(i), count), y = layout.valueY(values[i]);
                if (havePrevious) pen.line(px, py, x, y);
                px = x;
                py = y;
                havePrevious = true;
            }
        }
        // A pass of its own after the lines, so that a series' marks lie on top of its line.
        for (size_t i = 0; i < values.size(); ++i)
            if (std::isfinite(values[i]))
                drawChartCharacterCentred(fb, layout.categoryX(static_cast<int>(i), count),
                                          layout.valueY(values[i]), entry.plotCharacter, entry.colour);
    }

    const PixelRect& lg = layout.legend;
    drawRect(fb, lg, ink);
    for (size_t k = 0; k < data.series.size(); ++k) {
        const ChartPaletteEntry& entry = palette[static_cast<int>(k) + 1];
        const int rowTop = lg.top + LegendPadding + static_cast<int>(k) * LegendRowHeight;
        const int midY = rowTop + ChartCellSize / 2 - 1;
        const int swatchLeft = lg.left + LegendPadding;
        if (env.style == ChartStyle::Lines) {
            // A fresh pen, so each swatch shows its pattern from the first bit.
            PatternPen pen(fb, entry.colour, entry.lineStyle);
            pen.line(swatchLeft, midY, swatchLeft + LegendSwatch - 1, midY);
        }
        // midY + 1 is rowTop + 4, so the centred mark fills the same eight rows as the legend text
        // beside it.
        drawChartCharacterCentred(fb, swatchLeft + LegendSwatch / 2, midY + 1, entry.plotCharacter, entry.colour);
        drawChartText(fb, swatchLeft + LegendSwatch + LegendPadding, rowTop, data.series[k].legend, ink);
    }
}

} // namespace qvn
