#pragma once
// The 80x25 text screen as the BIOS kept it: two video memories of 4000 bytes
// (character, attribute per cell), the current-video-mode byte that selects
// between them, the equipment word, and the cursor of each display page.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace qvn {

class TextScreen {
public:
    static constexpr int Rows = 25;
    static constexpr int Cols = 80;
    static constexpr int Bytes = Rows * Cols * 2;
    static constexpr uint8_t MonochromeMode = 7;
    static constexpr uint8_t ColourMode = 3;
    static constexpr int Pages = 8;

    TextScreen();

    // Mode 7 selects the monochrome memory (B000h), anything else the colour
    // memory (B800h). Read anew on every call, as the system's console does.
    std::span<uint8_t, Bytes> memory();
    std::span<const uint8_t, Bytes> memory() const;

    uint8_t character(int row, int col) const { return memory()[offset(row, col)]; }
    uint8_t attribute(int row, int col) const { return memory()[offset(row, col) + 1]; }
    static constexpr size_t offset(int row, int col) { return static_cast<size_t>(row) * 160 + col * 2; }

    // BIOS video service 00h: selects the mode and blanks the memory it selects.
    void setMode(uint8_t mode);
    void clear();

    uint8_t modeByte = ColourMode;   // BIOS data area 0040h:0049h
    uint16_t equipmentWord = 0x0020; // 0040h:0010h, bits 4-5 = 10b: 80x25 colour
    uint8_t activePage = 0;

    struct Cursor {
        int row = 0;
        int col = 0;
    };
    std::array<Cursor, Pages> cursors{};
    uint8_t cursorStart = 6; // scan lines of the cursor shape
    uint8_t cursorEnd = 7;

private:
    std::array<uint8_t, Bytes> colour_{};
    std::array<uint8_t, Bytes> mono_{};
};

} // namespace qvn
