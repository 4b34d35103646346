#pragma once
// The 80x25 text screen as terminal cells: CP437 as UTF-8, the attribute as
// SGR with the 16 standard colours (or the monochrome adapter's looks in mode 7).
#include "platform/frontend/terminal/cell_grid.h"
#include "platform/video/text_screen.h"

#include <string>

namespace qvn {

// The terminal's style for an attribute byte in the 16 standard colours; the high bit is a
// bright background, as on the window.
CellStyle textAttributeStyle(uint8_t attribute, bool monochrome);

// Fills rows 0..24, columns 0..79 of grid (which must be at least that large).
void putTextScreen(const TextScreen& screen, CellGrid& grid);

// The terminal's cursor for the BIOS cursor: DECSCUSR shape and visibility,
// moved to the cursor's cell of the active page.
std::string textCursorControl(const TextScreen& screen);

} // namespace qvn
