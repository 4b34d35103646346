/*
 * Gives the palette entries their defaults and folds a signed text colour index onto an entry.
 */
#include "platform/pgchart/chart_palette.h"

#include <cstdlib>

namespace qvn {

namespace {
constexpr std::array<uint8_t, 8> SolidFill = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint8_t BlankPlotCharacter = 0x20;
} // namespace

void ChartPalette::reset(int modeColours) {
    // At least 2, or the remainder below would divide by zero.
    const int colours = modeColours < 2 ? 2 : modeColours;
    for (int k = 0; k < Entries; ++k) {
        ChartPaletteEntry& e = entries_[static_cast<size_t>(k)];
        if (k == 0) e.colour = 0;
        else if (k == 1) e.colour = 15;
        else e.colour = static_cast<uint8_t>(((k - 2) % (colours - 1)) + 1);
        e.lineStyle = SolidLine;
        e.fill = SolidFill;
        e.plotCharacter = BlankPlotCharacter;
    }
}

// The sign is dropped and 15 entries repeat: -3 selects entry 3, 16 selects entry 1.
int ChartPalette::entryForColourIndex(int colourIndex) { return ((std::abs(colourIndex) - 1) % 15) + 1; }

} // namespace qvn
