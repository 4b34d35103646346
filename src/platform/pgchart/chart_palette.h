#pragma once
// The chart library's 16-entry palette: every element it draws takes its
// colour, line style, fill pattern and plot character from one entry.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qvn {

struct ChartPaletteEntry {
    uint8_t colour = 0;        // the display colour number written into the framebuffer
    uint16_t lineStyle = 0xFFFF; // on/off pattern along a line, bit 15 first
    std::array<uint8_t, 8> fill{}; // 8x8 fill pattern, top row first, MSB leftmost
    uint8_t plotCharacter = 0x20;  // CP437 code marking each data point

    bool operator==(const ChartPaletteEntry&) const = default;
};

class ChartPalette {
public:
    static constexpr int Entries = 16;
    static constexpr uint16_t SolidLine = 0xFFFF;

    ChartPalette() { reset(); }

    // What initialising the library does in a mode of `modeColours` colours:
    // entry 0 colour 0, entry 1 colour 15, entry k colour ((k - 2) mod (C - 1)) + 1,
    // all solid. Fill patterns are solid, plot characters blank.
    void reset(int modeColours = 16);

    ChartPaletteEntry& operator[](int entry) { return entries_.at(static_cast<size_t>(entry)); }
    const ChartPaletteEntry& operator[](int entry) const { return entries_.at(static_cast<size_t>(entry)); }

    // The entry a text colour index selects: ((|c| - 1) mod 15) + 1, with C's remainder,
    // so index 0 selects entry 0 (the background).
    static int entryForColourIndex(int colourIndex);

private:
    std::array<ChartPaletteEntry, Entries> entries_;
};

} // namespace qvn
