/*
 * Wraps a notice to the width of the screen in use, paints it over the foot of that screen and
 * then has the station hold it there. The choice between graphics and text is made once and sets
 * both the wrap width and the drawing routine, so the two must stay matched. What lay underneath
 * is neither saved nor put back here.
 */
#include "core/notice_in_passing.h"

#include "core/progress_band.h"

#include <algorithm>

namespace qvn {

namespace {

constexpr int ScreenWidth = 640, ScreenHeight = 480;
constexpr int Margin = 12, LineHeight = 20, CharacterWidth = 8;
constexpr size_t GraphicsColumns = (ScreenWidth - 2 * Margin) / CharacterWidth;
constexpr Rgb BandColour{0, 0, 0};
constexpr Rgb TextColour{255, 255, 255};

constexpr size_t TextColumns = 80;
constexpr int LastTextRow = 24;
constexpr int TextAttribute = 0x1F; // white on blue

void drawOnGraphics(Station& station, const std::vector<std::string>& lines) {
    PictureKit& kit = station.pictureKit();
    const Palette& palette = station.display().graphics.palette;
    const int height = static_cast<int>(lines.size()) * LineHeight + Margin;
    // The band grows upwards from the screen's foot: three lines make it 72 pixels high, so it
    // starts at 408 and the texts at 416, 436 and 456.
    const int top = ScreenHeight - height;
    kit.fillBox(0, top, ScreenWidth, height, nearestPaletteEntry(palette, BandColour));
    int y = top + Margin / 2 + 2;
    for (const std::string& line : lines) {
        kit.drawText(Margin, y, line, nearestPaletteEntry(palette, TextColour));
        y += LineHeight;
    }
}

void drawOnText(Station& station, const std::vector<std::string>& lines) {
    // Three lines take rows 22 to 24, so the last line lands on the bottom row.
    int row = LastTextRow + 1 - static_cast<int>(lines.size());
    for (std::string line : lines) {
        // Padding to the full 80 columns blanks the rest of the row.
        line.resize(TextColumns, ' ');
        station.console().putText(line, TextAttribute, row++, 0);
    }
}

} // namespace

void showInPassing(Station& station, const std::string& notice) {
    const bool graphics = station.display().inGraphics();
    std::vector<std::string> lines = wrappedLines(notice, graphics ? GraphicsColumns : TextColumns);
    // Three lines at most: a notice in passing is never a page.
    lines.resize(std::min<size_t>(lines.size(), 3));
    if (graphics) drawOnGraphics(station, lines);
    else drawOnText(station, lines);
    station.holdForReading(NoticeInPassingMs);
}

} // namespace qvn
