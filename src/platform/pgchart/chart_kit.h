#pragma once
// The chart library as a screen uses it: initialise (palette back to its
// defaults), set palette entries, draw a chart, write labels, set pixels. The
// current drawing colour is that of the last label written.
#include "platform/pgchart/chart_palette.h"
#include "platform/pgchart/line_chart.h"
#include "platform/video/framebuffer.h"

#include <string_view>

namespace qvn {

// Sees every call a kit draws with, so that a page can draw the same chart
// as vector graphics; colours are the display colour numbers the kit wrote.
class ChartDrawingSink {
public:
    virtual ~ChartDrawingSink() = default;
    virtual void chart(const ChartPalette& palette, const ChartEnvironment& env, const ChartData& data) = 0;
    virtual void label(int x, int y, std::string_view text, uint8_t colour) = 0;
    virtual void pixel(int x, int y, uint8_t colour) = 0;
};

class ChartKit {
public:
    explicit ChartKit(Framebuffer& fb) : fb_(fb) {}

    void initialise(int modeColours = 16);

    ChartPalette& palette() { return palette_; }
    const ChartPalette& palette() const { return palette_; }

    // Everything drawn from now on is also handed to sink (nullptr: to none).
    void follow(ChartDrawingSink* sink) { sink_ = sink; }

    void drawChart(const ChartEnvironment& env, const ChartData& data) {
        drawLineChart(fb_, palette_, env, data);
        if (sink_) sink_->chart(palette_, env, data);
    }

    // Text with its upper-left corner at (x, y), in the colour of the entry the
    // colour index selects; that colour becomes the current drawing colour.
    void writeLabel(int x, int y, std::string_view text, int colourIndex);
    // One pixel in the current drawing colour.
    void setPixel(int x, int y) {
        fb_.setPixel(x, y, currentColour_);
        if (sink_) sink_->pixel(x, y, currentColour_);
    }

    uint8_t currentColour() const { return currentColour_; }
    int width() const { return Framebuffer::Width; }
    int height() const { return Framebuffer::Height; }

private:
    Framebuffer& fb_;
    ChartPalette palette_;
    uint8_t currentColour_ = 15;
    ChartDrawingSink* sink_ = nullptr;
};

} // namespace qvn
