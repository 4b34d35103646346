#pragma once
// What the terminal should show: a grid of cells, each one character drawn in
// its colours and attributes, all kept as numbers.
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

// A colour as the terminal is told it: its own default, one of its 256 numbered
// colours (0-15 the standard ones, in the terminal's order: red is 1, blue 4), or RGB.
using TerminalColour = uint32_t;
constexpr TerminalColour DefaultColour = 0;
constexpr TerminalColour NumberedColourFlag = 0x1000000;
constexpr TerminalColour RgbColourFlag = 0x2000000;
constexpr TerminalColour numberedColour(uint8_t number) { return NumberedColourFlag | number; }
constexpr TerminalColour rgbColour(const Rgb& c) {
    return RgbColourFlag | (TerminalColour{c.r} << 16) | (TerminalColour{c.g} << 8) | c.b;
}

constexpr uint8_t BoldAttribute = 1;
constexpr uint8_t UnderlineAttribute = 2;

struct CellStyle {
    TerminalColour fore = DefaultColour;
    TerminalColour back = DefaultColour;
    uint8_t attributes = 0; // BoldAttribute, UnderlineAttribute
    bool operator==(const CellStyle&) const = default;
};

struct TerminalCell {
    char32_t character = U' ';
    CellStyle style;
    bool operator==(const TerminalCell&) const = default;
};

class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    TerminalCell& at(int row, int col) { return cells_[static_cast<size_t>(row) * cols_ + col]; }
    const TerminalCell& at(int row, int col) const { return cells_[static_cast<size_t>(row) * cols_ + col]; }
    // Writes UTF-8 text from (row, col) on, one character a cell, in one style, cut at the right edge.
    void putText(int row, int col, std::string_view text, CellStyle style);
    // The characters of a row as UTF-8 (for tests and dumps).
    std::string rowText(int row) const;

    bool operator==(const CellGrid&) const = default;

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<TerminalCell> cells_;
};

} // namespace qvn
