#include "platform/frontend/terminal/cell_painter.h"

#include "platform/font/utf8.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace qvn {

namespace {

void appendNumber(std::string& out, int number) { out += std::to_string(number); }

void appendMove(std::string& out, int row, int col) {
    out += "\x1b[";
    appendNumber(out, row + 1);
    out += ';';
    appendNumber(out, col + 1);
    out += 'H';
}

// The terminal's numbered colours 16-231 are a 6x6x6 cube of these levels, 232-255 a grey ramp.
constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};

constexpr int NearGreySpread = 24; // largest difference between a grey's channels

int nearestCubeStep(int level) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(CubeLevels[i] - level) < std::abs(CubeLevels[best] - level)) best = i;
    return best;
}

int distance(int r, int g, int b, int r2, int g2, int b2) {
    return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

// The standard sixteen for the colours they are on the VGA card (the way text screens show
// them), else the nearest colour of the cube or, for a greyish colour, of the grey ramp.
int numberedColourFor(TerminalColour rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    constexpr int VgaToTerminal[8] = {0, 4, 2, 6, 1, 5, 3, 7}; // blue is 1 on the PC, 4 on the terminal
    const Palette& vga = defaultVgaPalette();
    for (int i = 0; i < 16; ++i)
        if (vga[i] == Rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)})
            return VgaToTerminal[i & 7] + (i & 8);
    const int cr = nearestCubeStep(r), cg = nearestCubeStep(g), cb = nearestCubeStep(b);
    const int cube = 16 + 36 * cr + 6 * cg + cb;
    const int cubeDistance = distance(r, g, b, CubeLevels[cr], CubeLevels[cg], CubeLevels[cb]);
    const int greyStep = std::clamp(((r + g + b) / 3 - 8 + 5) / 10, 0, 23);
    const int grey = 8 + 10 * greyStep;
    // Only a colour near grey goes to the grey ramp: a dark blue stays blue, if a little off.
    const bool nearGrey = std::max({r, g, b}) - std::min({r, g, b}) < NearGreySpread;
    return nearGrey && distance(r, g, b, grey, grey, grey) < cubeDistance ? 232 + greyStep : cube;
}

void appendColour(std::string& out, TerminalColour colour, bool background, ColourForm form) {
    if (colour == DefaultColour) {
        out += background ? "49" : "39";
        return;
    }
    int number = -1;
    if (colour & NumberedColourFlag) number = colour & 0xFF;
    else if (form == ColourForm::Numbered) number = numberedColourFor(colour);
    if (number >= 0 && number < 8) {
        appendNumber(out, (background ? 40 : 30) + number);
    } else if (number >= 8 && number < 16) {
        appendNumber(out, (background ? 100 : 90) + number - 8);
    } else if (number >= 16) {
        out += background ? "48;5;" : "38;5;";
        appendNumber(out, number);
    } else {
        out += background ? "48;2;" : "38;2;";
        appendNumber(out, (colour >> 16) & 0xFF);
        out += ';';
        appendNumber(out, (colour >> 8) & 0xFF);
        out += ';';
        appendNumber(out, colour & 0xFF);
    }
}

void appendStyle(std::string& out, const CellStyle& style, ColourForm form) {
    out += '0';
    if (style.attributes & BoldAttribute) out += ";1";
    if (style.attributes & UnderlineAttribute) out += ";4";
    out += ';';
    appendColour(out, style.fore, false, form);
    out += ';';
    appendColour(out, style.back, true, form);
}

// The SGR sequence that changes the terminal's style from `from` (unknown: nullopt) to `to`:
// colours alone when the attributes stay, else everything from a reset.
void appendStyleChange(std::string& out, const std::optional<CellStyle>& from, const CellStyle& to, ColourForm form) {
    if (from && *from == to) return;
    out += "\x1b[";
    if (!from || from->attributes != to.attributes) {
        appendStyle(out, to, form);
    } else {
        const bool fore = from->fore != to.fore;
        if (fore) appendColour(out, to.fore, false, form);
        if (from->back != to.back) {
            if (fore) out += ';';
            appendColour(out, to.back, true, form);
        }
    }
    out += 'm';
}

} // namespace

ColourForm colourFormFor(std::string_view colorterm) {
    return colorterm == "truecolor" || colorterm == "24bit" ? ColourForm::TrueColour : ColourForm::Numbered;
}

std::string colourParameters(TerminalColour colour, bool background, ColourForm form) {
    std::string out;
    appendColour(out, colour, background, form);
    return out;
}

std::string styleParameters(const CellStyle& style, ColourForm form) {
    std::string out;
    appendStyle(out, style, form);
    return out;
}

std::string CellPainter::paint(const CellGrid& next) {
    const bool whole = shown_.rows() != next.rows() || shown_.cols() != next.cols();
    std::string out;
    std::optional<CellStyle> style; // what the terminal draws with now; unknown at first
    if (whole) {
        out += "\x1b[0m\x1b[2J";
        style = CellStyle{};
    }
    for (int row = 0; row < next.rows(); ++row) {
        int cursorCol = -1; // where the terminal's cursor stands in this row, -1 when elsewhere
        for (int col = 0; col < next.cols(); ++col) {
            const TerminalCell& cell = next.at(row, col);
            if (!whole && shown_.at(row, col) == cell) continue;
            if (cursorCol != col) appendMove(out, row, col);
            appendStyleChange(out, style, cell.style, form_);
            style = cell.style;
            appendUtf8(out, cell.character);
            cursorCol = col + 1;
        }
    }
    shown_ = next;
    return out;
}

} // namespace qvn
