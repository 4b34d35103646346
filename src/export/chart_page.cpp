/*
 * Draws a chart on a cairo page in screen pixel coordinates. layoutLineChart fixes the positions
 * once, and chart then paints from back to front: window, title, data frame, axis marks, the
 * series and at last the legend. Strokes and text use the colour set by the latest ink call, so
 * ink must come before them. label and pixel add single items and leave their colour set on the
 * context.
 */
#include "export/chart_page.h"

#include "platform/font/cp437.h"
#include "platform/pgchart/chart_text.h"

#include <cairo.h>

#include <cmath>

namespace qvn {

namespace {

// The screen's 8x8 character cells in a monospaced face: a cell's advance, its text's baseline.
constexpr double FontSize = 10.5;
constexpr double BaselineInCell = 7.5;
constexpr const char* FontFace = "DejaVu Sans Mono";
constexpr double HairLine = 0.6;
constexpr uint8_t BackgroundColour = 0;

// A rectangle of inclusive pixel edges, stroked through the pixels' middles.
void rectangle(cairo_t* cr, const PixelRect& r) {
    // Edges 10 and 20 stroke from 10.5 to 20.5; without the half pixel the line would straddle two
    // pixels.
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left, r.bottom - r.top);
    cairo_stroke(cr);
}

// The line pattern of a palette entry as a dash of screen pixels (solid when it is all set).
void dashOf(cairo_t* cr, uint16_t style) {
    if (style == ChartPalette::SolidLine) {
        cairo_set_dash(cr, nullptr, 0, 0);
        return;
    }
    // Only the leading run of set bits counts: 0xF0F0 gives 4 on and (16 - 4) / 2 = 6 off.
    int on = 0;
    while (on < 16 && (style & (0x8000 >> on))) ++on;
    const double dashes[] = {static_cast<double>(on), static_cast<double>(16 - on) / 2};
    cairo_set_dash(cr, dashes, 2, 0);
}

} // namespace

// Indexed by screen colour number: 0 is white and 15 black, so light-on-dark screen content prints
// dark on white.
const std::array<PrintColour, 16> PrintPalette{{
    {1, 1, 1},          {0, 0, 0.55},       {0, 0.42, 0},       {0, 0.40, 0.45},
    {0.70, 0, 0},       {0.50, 0, 0.50},    {0.45, 0.27, 0},    {0.28, 0.28, 0.28},
    {0.35, 0.35, 0.35}, {0, 0, 0.80},       {0, 0.50, 0},       {0, 0.42, 0.50},
    {0.80, 0, 0},       {0.60, 0, 0.60},    {0.50, 0.38, 0},    {0, 0, 0},
}};

void ChartPageSink::ink(uint8_t colour) {
    // The mask keeps the index inside the 16 entries: 17 reads entry 1.
    const PrintColour& c = PrintPalette[colour & 0x0F];
    cairo_set_source_rgb(cr_, c.r, c.g, c.b);
}

// x and y are the top left corner of the first cell; the colour is whatever ink set last.
void ChartPageSink::text(double x, double y, std::string_view cp437) {
    std::string utf8;
    for (char c : cp437) {
        const auto code = static_cast<uint8_t>(c);
        utf8 += code >= 0x20 && code < 0x7F ? std::string(1, c) : cp437ToUtf8(code);
    }
    cairo_select_font_face(cr_, FontFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, FontSize);
    // Each character starts in its own cell, as on the screen.
    double cellX = x;
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        int length = 1;
        const auto lead = static_cast<unsigned char>(*p);
        // The lead byte tells the length of the UTF-8 sequence, so a character of three bytes such
        // as E2 94 80 still moves on by one cell.
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        const std::string glyph(p, static_cast<size_t>(std::min<ptrdiff_t>(length, end - p)));
        if (glyph != " ") {
            cairo_move_to(cr_, cellX, y + BaselineInCell);
            cairo_show_text(cr_, glyph.c_str());
        }
        cellX += ChartCellSize;
        p += length;
    }
}

void ChartPageSink::label(int x, int y, std::string_view cp437, uint8_t colour) {
    ink(colour);
    text(x, y, cp437);
}

void ChartPageSink::pixel(int x, int y, uint8_t colour) {
    ink(colour);
    // A filled unit square covers the pixel exactly, so no half pixel is added here.
    cairo_rectangle(cr_, x, y, 1, 1);
    cairo_fill(cr_);
}

void ChartPageSink::chart(const ChartPalette& palette, const ChartEnvironment& env, const ChartData& data) {
    const ChartLayout layout = layoutLineChart(env, data);
    // Entry 1 is also the first series' colour, as series k takes entry k + 1.
    const uint8_t frame = palette[1].colour;
    const PixelRect& dw = layout.dataWindow;
    const int count = categoryCount(data);
    // Saved so that line width, colour, dash and font go back to the caller's at cairo_restore.
    cairo_save(cr_);
    cairo_set_line_width(cr_, HairLine);
    // Colour 0 is left to the paper; another colour must be filled in first, or it would cover the
    // rest.
    if (palette[0].colour != BackgroundColour) {
        ink(palette[0].colour);
        cairo_rectangle(cr_, env.chartWindow.left, env.chartWindow.top, env.chartWindow.width(), env.chartWindow.height());
        cairo_fill(cr_);
    }
    ink(frame);
    if (env.chartBorder == Border::Drawn) rectangle(cr_, env.chartWindow);
    text(layout.titleX, layout.titleY, env.mainTitle);
    ink(frame);
    if (env.dataBorder == Border::Drawn) rectangle(cr_, dw);
    for (double tick : layout.axis.ticks()) {
        const int y = layout.valueY(tick);
        cairo_move_to(cr_, dw.left - TickLength, y + 0.5);
        cairo_line_to(cr_, dw.left, y + 0.5);
        cairo_stroke(cr_);
        const std::string label = layout.axis.tickLabel(tick);
        text(dw.left - TickLength - TickLabelGap - chartTextWidth(label), y - ChartCellSize / 2, label);
    }
    for (int i = 0; i < static_cast<int>(data.categoryLabels.size()); ++i) {
        const std::string& label = data.categoryLabels[static_cast<size_t>(i)];
        // An empty label drops its tick too, but keeps its place on the axis because i still
        // counts it.
        if (label.empty()) continue;
        const int x = layout.categoryX(i, count);
        cairo_move_to(cr_, x + 0.5, dw.bottom + 1);
        cairo_line_to(cr_, x + 0.5, dw.bottom + 1 + TickLength);
        cairo_stroke(cr_);
        text(x - chartTextWidth(label) / 2, dw.bottom + TickLength + TickLabelGap, label);
    }
    cairo_set_line_width(cr_, 1.2);
    for (size_t k = 0; k < data.series.size(); ++k) {
        const ChartPaletteEntry& entry = palette[static_cast<int>(k) + 1];
        const auto& values = data.series[k].values;
        ink(entry.colour);
        if (env.style == ChartStyle::Lines) {
            dashOf(cr_, entry.lineStyle);
            bool drawing = false;
            for (size_t i = 0; i < values.size(); ++i) {
                // A value that is not finite lifts the pen: 1, 2, NaN, 4, 5 becomes two separate
                // pieces in one path. A value alone between gaps gets no line, only its mark.
                if (!std::isfinite(values[i])) {
                    drawing = false;
                    continue;
                }
                const double x = layout.categoryX(static_cast<int>(i), count) + 0.5;
                const double y = layout.valueY(values[i]) + 0.5;
                if (drawing) cairo_line_to(cr_, x, y);
                else cairo_move_to(cr_, x, y);
                drawing = true;
            }
            cairo_stroke(cr_);
            // Back to solid, or the legend frame would take the last series' dashes.
            cairo_set_dash(cr_, nullptr, 0, 0);
        }
        const char mark = static_cast<char>(entry.plotCharacter);
        // A space means the series has no marks.
        if (entry.plotCharacter != 0x20)
            for (size_t i = 0; i < values.size(); ++i)
                if (std::isfinite(values[i]))
                    text(layout.categoryX(static_cast<int>(i), count) - ChartCellSize / 2,
                         layout.valueY(values[i]) - ChartCellSize / 2, std::string_view(&mark, 1));
    }
    cairo_set_line_width(cr_, HairLine);
    const PixelRect& lg = layout.legend;
    ink(frame);
    rectangle(cr_, lg);
    for (size_t k = 0; k < data.series.size(); ++k) {
        const ChartPaletteEntry& entry = palette[static_cast<int>(k) + 1];
        const int rowTop = lg.top + LegendPadding + static_cast<int>(k) * LegendRowHeight;
        // With a cell of 8 and rowTop 100 the sample line lies at 103.5 and the mark's cell starts
        // at 100.5, around the line.
        const double midY = rowTop + ChartCellSize / 2 - 0.5;
        const int swatchLeft = lg.left + LegendPadding;
        ink(entry.colour);
        if (env.style == ChartStyle::Lines) {
            cairo_set_line_width(cr_, 1.2);
            dashOf(cr_, entry.lineStyle);
            cairo_move_to(cr_, swatchLeft, midY);
            cairo_line_to(cr_, swatchLeft + LegendSwatch, midY);
            cairo_stroke(cr_);
            cairo_set_dash(cr_, nullptr, 0, 0);
            cairo_set_line_width(cr_, HairLine);
        }
        if (entry.plotCharacter != 0x20) {
            const char mark = static_cast<char>(entry.plotCharacter);
            text(swatchLeft + LegendSwatch / 2 - ChartCellSize / 2, midY + 1 - ChartCellSize / 2,
                 std::string_view(&mark, 1));
        }
        ink(frame);
        text(swatchLeft + LegendSwatch + LegendPadding, rowTop, data.series[k].legend);
    }
    cairo_restore(cr_);
}

} // namespace qvn
