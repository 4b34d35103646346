#include "platform/frontend/terminal/cell_painter.h"

namespace qvn {

namespace {

std::string moveTo(int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; }

} // namespace

std::string CellPainter::paint(const CellGrid& next) {
    const bool whole = shown_.rows() != next.rows() || shown_.cols() != next.cols();
    std::string out;
    std::string style; // what the terminal draws with now; unknown at first
    if (whole) {
        out += "\x1b[0m\x1b[2J";
        style = "0";
    }
    for (int row = 0; row < next.rows(); ++row) {
        int cursorCol = -1; // where the terminal's cursor stands in this row, -1 when elsewhere
        for (int col = 0; col < next.cols(); ++col) {
            const TerminalCell& cell = next.at(row, col);
            if (!whole && shown_.at(row, col) == cell) continue;
            if (cursorCol != col) out += moveTo(row, col);
            if (cell.style != style) {
                out += "\x1b[" + cell.style + "m";
                style = cell.style;
            }
            out += cell.text;
            cursorCol = col + 1;
        }
    }
    shown_ = next;
    return out;
}

} // namespace qvn
