/*
 * Checks and overwrites strips of the menu picture, the bus line being the strip at BusLineTop.
 * Writing blanks whatever is there, so callers ask hasWellLine or hasBusLine first.
 */
#include "shell/bus_line.h"

#include "platform/pgchart/chart_text.h"

namespace qvn {

namespace {

// 502 - 184 / 2 = 410, so a strip covers columns 410 to 593.
constexpr int BusLineLeft = BusLineCentreX - BusLineWidth / 2;

} // namespace

bool hasBusLine(const Framebuffer& screen) { return hasWellLine(screen, BusLineTop); }

void writeBusLine(Framebuffer& screen, std::string_view busInUse) { writeWellLine(screen, BusLineTop, busInUse); }

bool hasWellLine(const Framebuffer& screen, int top) {
    for (int y = top; y < top + BusLineHeight; ++y)
        for (int x = BusLineLeft; x < BusLineLeft + BusLineWidth; ++x)
            if (screen.pixel(x, y) != BusLinePaper && screen.pixel(x, y) != BusLineInk) return false;
    return true;
}

void writeWellLine(Framebuffer& screen, int top, std::string_view line) {
    const int left = BusLineLeft;
    for (int y = top; y < top + BusLineHeight; ++y)
        for (int x = left; x < left + BusLineWidth; ++x) screen.setPixel(x, y, BusLinePaper);
    // Cut before centring, so the width measured is that of the text drawn.
    const std::string_view text = line.substr(0, BusLineWidth / ChartCellSize);
    drawChartText(screen, BusLineCentreX - chartTextWidth(text) / 2, top, text, BusLineInk);
}

} // namespace qvn
