/*
 * Resolves a label's colour index through the palette, draws the text and reports it to the sink,
 * leaving that colour behind for the pixels set afterwards.
 */
#include "platform/pgchart/chart_kit.h"

#include "platform/pgchart/chart_text.h"

namespace qvn {

namespace {
constexpr uint8_t InitialDrawingColour = 15;
}

void ChartKit::initialise(int modeColours) {
    palette_.reset(modeColours);
    currentColour_ = InitialDrawingColour;
}

void ChartKit::writeLabel(int x, int y, std::string_view text, int colourIndex) {
    currentColour_ = palette_[ChartPalette::entryForColourIndex(colourIndex)].colour;
    drawChartText(fb_, x, y, text, currentColour_);
    if (sink_) sink_->label(x, y, text, currentColour_);
}

} // namespace qvn
