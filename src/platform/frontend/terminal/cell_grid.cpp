/*
 * Puts UTF-8 text into cells and reads rows back.
 */
#include "platform/frontend/terminal/cell_grid.h"

#include "platform/font/utf8.h"

#include <string>

namespace qvn {

void CellGrid::putText(int row, int col, std::string_view text, CellStyle style) {
    if (row < 0 || row >= rows_) return;
    for (size_t i = 0; i < text.size() && col < cols_; ++col) {
        const char32_t character = nextUtf8Character(text, i);
        // Characters left of the grid are decoded but dropped: text put at column -2 shows from
        // its third character.
        if (col >= 0) at(row, col) = {character, style};
    }
}

std::string CellGrid::rowText(int row) const {
    std::string out;
    for (int col = 0; col < cols_; ++col) appendUtf8(out, at(row, col).character);
    return out;
}

} // namespace qvn
