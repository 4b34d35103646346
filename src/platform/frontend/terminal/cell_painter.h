#pragma once
// Turns the grid the terminal should show into the bytes that get it there,
// sending only the cells that differ from what it showed before.
#include "platform/frontend/terminal/cell_grid.h"

#include <string>

namespace qvn {

class CellPainter {
public:
    // The output that changes the terminal from the last grid to next. The first
    // grid, a grid of another size, or one after forget() is drawn whole on a cleared screen.
    std::string paint(const CellGrid& next);
    // The terminal's contents are unknown (resized, drawn over by a picture).
    void forget() { shown_ = CellGrid(); }

private:
    CellGrid shown_;
};

} // namespace qvn
