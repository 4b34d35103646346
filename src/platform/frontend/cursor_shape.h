#pragma once
// The text cursor's shape as the BIOS kept it (start and end scan line,
// bit 5 of the start hides it), as the scan lines of an 8x16 cell it covers.
#include <cstdint>

namespace qvn {

constexpr int CursorCellLines = 16;

// The scan lines (0..15) the cursor covers, as a bit set; 0 when it is hidden.
// Shapes within 0..7 are CGA-style and doubled, as the VGA BIOS emulated them.
uint16_t cursorScanLines(uint8_t cursorStart, uint8_t cursorEnd);

} // namespace qvn
