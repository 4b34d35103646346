#pragma once
// Turns the grid the terminal should show into the bytes that get it there:
// only the cells that differ from what it showed before, and a colour code only
// where the colour changes from the cell written before.
#include "platform/frontend/terminal/cell_grid.h"

#include <string>

namespace qvn {

// How RGB colours are sent: as they are (the terminal said COLORTERM=truecolor or 24bit),
// or as the nearest of the terminal's numbered colours, which every colour terminal has.
enum class ColourForm { Numbered, TrueColour };

// The form the terminal announces through the value of COLORTERM (empty when unset).
ColourForm colourFormFor(std::string_view colorterm);

// The SGR parameters that select a colour as foreground or background, e.g. "31", "48;5;208", "39".
std::string colourParameters(TerminalColour colour, bool background, ColourForm form);
// The SGR parameters that set a whole style from the terminal's reset state, e.g. "0;1;97;44".
std::string styleParameters(const CellStyle& style, ColourForm form);

class CellPainter {
public:
    explicit CellPainter(ColourForm form = ColourForm::TrueColour) : form_(form) {}

    // The output that changes the terminal from the last grid to next. The first
    // grid, a grid of another size, or one after forget() is drawn whole on a cleared screen.
    std::string paint(const CellGrid& next);
    // The terminal's contents are unknown (resized, drawn over by a picture).
    void forget() { shown_ = CellGrid(); }

private:
    ColourForm form_;
    CellGrid shown_;
};

} // namespace qvn
