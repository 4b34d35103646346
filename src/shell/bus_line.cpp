#include "shell/bus_line.h"

#include "platform/pgchart/chart_text.h"

namespace qvn {

namespace {

constexpr int BusLineLeft = BusLineCentreX - BusLineWidth / 2;

} // namespace

bool hasBusLine(const Framebuffer& screen) {
    for (int y = BusLineTop; y < BusLineTop + BusLineHeight; ++y)
        for (int x = BusLineLeft; x < BusLineLeft + BusLineWidth; ++x)
            if (screen.pixel(x, y) != BusLinePaper && screen.pixel(x, y) != BusLineInk) return false;
    return true;
}

void writeBusLine(Framebuffer& screen, std::string_view busInUse) {
    const int left = BusLineLeft;
    for (int y = BusLineTop; y < BusLineTop + BusLineHeight; ++y)
        for (int x = left; x < left + BusLineWidth; ++x) screen.setPixel(x, y, BusLinePaper);
    const std::string_view text = busInUse.substr(0, BusLineWidth / ChartCellSize);
    drawChartText(screen, BusLineCentreX - chartTextWidth(text) / 2, BusLineTop, text, BusLineInk);
}

} // namespace qvn
