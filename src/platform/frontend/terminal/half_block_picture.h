#pragma once
// The 640x480 graphics screen scaled into terminal cells with the upper half
// block: each cell shows two pixels, the upper in its foreground colour, the
// lower in its background colour, in the display palette's true colours.
#include "platform/frontend/terminal/cell_grid.h"
#include "platform/video/framebuffer.h"

namespace qvn {

// Draws the screen as large as rows 0..rows-1 of the grid allow, keeping its 4:3
// shape, and returns how many rows it took. A thin line or a letter's stroke
// survives the shrinking: where a block of screen pixels holds anything besides
// the screen's background, the commonest such colour stands for the block.
// Texts in the station's own faces are written as characters where they stood,
// so labels and value tables stay readable.
int putHalfBlockPicture(const Framebuffer& screen, CellGrid& grid, int rows);

} // namespace qvn
