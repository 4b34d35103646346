#pragma once
// A chart screen drawn on a PDF page as vector graphics: every call the chart
// kit makes for the screen (the chart, its labels, its pixels) drawn again
// with cairo, in the 640x480 screen's own units scaled onto the page, and in
// the print palette: dark curves and texts on white paper.
#include "platform/pgchart/chart_kit.h"

#include <array>

typedef struct _cairo cairo_t;

namespace qvn {

struct PrintColour {
    double r, g, b;
};

// The display colour numbers on paper: black (0) is the paper itself, white
// (15) black ink, every other colour a dark shade of itself.
extern const std::array<PrintColour, 16> PrintPalette;

class ChartPageSink final : public ChartDrawingSink {
public:
    // Draws into cr with the screen's (0, 0) at the current origin and one screen pixel a unit.
    explicit ChartPageSink(cairo_t* cr) : cr_(cr) {}

    void chart(const ChartPalette& palette, const ChartEnvironment& env, const ChartData& data) override;
    void label(int x, int y, std::string_view text, uint8_t colour) override;
    void pixel(int x, int y, uint8_t colour) override;

private:
    void ink(uint8_t colour);
    void text(double x, double y, std::string_view cp437);

    cairo_t* cr_;
};

} // namespace qvn
