#include "platform/frontend/cursor_shape.h"

namespace qvn {

namespace {
constexpr uint8_t CursorHiddenBit = 0x20;
} // namespace

uint16_t cursorScanLines(uint8_t cursorStart, uint8_t cursorEnd) {
    if (cursorStart & CursorHiddenBit) return 0;
    int start = cursorStart & 0x1F;
    int end = cursorEnd & 0x1F;
    if (start < 8 && end < 8) {
        start *= 2;
        end = end * 2 + 1;
    }
    uint16_t lines = 0;
    for (int line = 0; line < CursorCellLines; ++line) {
        // A start past the end wraps round: the cursor shows at the bottom and the top of the cell.
        const bool covered = start <= end ? (line >= start && line <= end) : (line <= end || line >= start);
        if (covered) lines |= static_cast<uint16_t>(1u << line);
    }
    return lines;
}

} // namespace qvn
