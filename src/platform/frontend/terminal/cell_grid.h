#pragma once
// What the terminal should show: a grid of cells, each one character (UTF-8)
// drawn with its SGR parameters.
#include <string>
#include <vector>

namespace qvn {

struct TerminalCell {
    std::string text = " ";
    std::string style = "0"; // SGR parameters, e.g. "0;97;44"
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
    void putText(int row, int col, const std::string& text, const std::string& style);

    bool operator==(const CellGrid&) const = default;

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<TerminalCell> cells_;
};

} // namespace qvn
