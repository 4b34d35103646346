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
// The screen's text layer is written over it as characters (putScreenTexts).
int putHalfBlockPicture(const Framebuffer& screen, CellGrid& grid, int rows);

// Writes every text of the screen's text layer into the grid, where the screen of
// 640x480 pixels takes cols x rows cells from the top-left corner: a text's cells are
// cleared to the colour around it and its characters written side by side from its left
// end, on the cell row of its middle. Texts that would land on cells another text
// already took move to the nearest free row, and texts that would run past the right
// edge move left, so every text stays whole and readable.
void putScreenTexts(const Framebuffer& screen, CellGrid& grid, int cols, int rows);

} // namespace qvn
