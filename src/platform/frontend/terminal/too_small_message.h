#pragma once
// What a terminal smaller than the station's 80x25 screen shows instead of a garbled screen.
#include "platform/frontend/terminal/cell_grid.h"

namespace qvn {

// The message, word-wrapped into the grid from its top-left corner; the grid's size is the terminal's.
void putTooSmallMessage(CellGrid& grid);

} // namespace qvn
