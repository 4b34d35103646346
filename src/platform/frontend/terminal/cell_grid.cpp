#include "platform/frontend/terminal/cell_grid.h"

namespace qvn {

namespace {

// Bytes of the UTF-8 character that starts with this byte (1 for anything but a lead byte).
size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

void CellGrid::putText(int row, int col, const std::string& text, const std::string& style) {
    if (row < 0 || row >= rows_) return;
    for (size_t i = 0; i < text.size() && col < cols_; ++col) {
        const size_t length = characterLength(static_cast<unsigned char>(text[i]));
        if (col >= 0) at(row, col) = {text.substr(i, length), style};
        i += length;
    }
}

} // namespace qvn
