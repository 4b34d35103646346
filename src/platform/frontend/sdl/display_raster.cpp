/*
 * Draws the display into a caller-owned raster, choosing the text or graphics path by the
 * display's current mode. Text goes cell by cell: the attribute gives two colours, the glyph gives
 * the bits, and underline and cursor overwrite whole scan lines. Graphics maps each framebuffer
 * pixel through the palette. Both paths set the raster's size themselves, so one raster can serve
 * across mode changes.
 */
#include "platform/frontend/sdl/display_raster.h"

#include "platform/font/psf_font.h"
#include "platform/frontend/cursor_shape.h"
#include "platform/frontend/monochrome_look.h"

#include <array>
#include <span>

namespace qvn {

namespace {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;
constexpr int MonochromeUnderlineLine = 14;

constexpr uint32_t packed(const Rgb& c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

constexpr uint32_t MonoBlack = 0x000000;
constexpr uint32_t MonoNormal = 0xAAAAAA;
constexpr uint32_t MonoBright = 0xFFFFFF;

struct CellColours {
    uint32_t foreground;
    uint32_t background;
    bool underline = false;
};

// Both nibbles index the full sixteen colours: 0x9F is colour 15 on colour 9, since bit 7 counts
// as background intensity.
CellColours colourCell(uint8_t attribute) {
    const Palette& palette = defaultVgaPalette();
    return {packed(palette[attribute & 0x0F]), packed(palette[attribute >> 4]), false};
}

CellColours monochromeColours(uint8_t attribute) {
    const MonochromeCell cell = monochromeCell(attribute);
    const uint32_t lit = cell.bright ? MonoBright : MonoNormal;
    switch (cell.look) {
    case MonochromeLook::Hidden: return {MonoBlack, MonoBlack, false};
    case MonochromeLook::Reverse: return {MonoBlack, lit, false};
    case MonochromeLook::Underline: return {lit, MonoBlack, true};
    case MonochromeLook::Normal: break;
    }
    return {lit, MonoBlack, false};
}

// The 256 glyphs of the text font, looked up once.
const std::array<std::array<uint8_t, CellHeight>, 256>& textGlyphs() {
    // Built on the first call and kept for the program's life, so later frames skip the font
    // lookup.
    static const auto glyphs = [] {
        std::array<std::array<uint8_t, CellHeight>, 256> table{};
        const PsfFont& font = PsfFont::vga16();
        for (int code = 0; code < 256; ++code) {
            std::span<const uint8_t> glyph = font.glyphForCp437(static_cast<uint8_t>(code));
            // A glyph shorter than the cell keeps zero lines at the bottom; a taller one is cut.
            for (size_t line = 0; line < glyph.size() && line < CellHeight; ++line) table[code][line] = glyph[line];
        }
        return table;
    }();
    return glyphs;
}

void rasterizeText(const TextScreen& screen, bool cursorPhaseOn, Raster& out) {
    out.width = TextScreen::Cols * CellWidth;
    out.height = TextScreen::Rows * CellHeight;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    const bool monochrome = screen.modeByte == TextScreen::MonochromeMode;
    const auto& glyphs = textGlyphs();
    // The modulo keeps the page number inside the cursor array.
    const TextScreen::Cursor cursor = screen.cursors[screen.activePage % TextScreen::Pages];
    // One bit per scan line, bit 0 the top one; zero means no cursor is drawn.
    const uint16_t cursorLines = cursorPhaseOn ? cursorScanLines(screen.cursorStart, screen.cursorEnd) : 0;

    for (int row = 0; row < TextScreen::Rows; ++row) {
        for (int col = 0; col < TextScreen::Cols; ++col) {
            const uint8_t attribute = screen.attribute(row, col);
            const CellColours colours = monochrome ? monochromeColours(attribute) : colourCell(attribute);
            const auto& glyph = glyphs[screen.character(row, col)];
            const bool cursorHere = cursorLines != 0 && cursor.row == row && cursor.col == col;
            for (int line = 0; line < CellHeight; ++line) {
                uint8_t bits = glyph[line];
                if (colours.underline && line == MonochromeUnderlineLine) bits = 0xFF;
                // The cursor fills its lines with the cell's foreground colour, covering the glyph
                // there.
                if (cursorHere && (cursorLines >> line & 1)) bits = 0xFF;
                uint32_t* p = &out.pixels[static_cast<size_t>(row * CellHeight + line) * out.width + col * CellWidth];
                // The glyph's highest bit is the leftmost pixel.
                for (int x = 0; x < CellWidth; ++x) p[x] = (bits & (0x80 >> x)) ? colours.foreground : colours.background;
            }
        }
    }
}

void rasterizeGraphics(const Framebuffer& fb, Raster& out) {
    out.width = Framebuffer::Width;
    out.height = Framebuffer::Height;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // Packing the palette once per frame leaves one table lookup per pixel.
    std::array<uint32_t, 16> colours;
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = packed(fb.palette[i]);
    const std::vector<uint8_t>& pixels = fb.pixels();
    // The mask keeps the index within the sixteen entries.
    for (size_t i = 0; i < pixels.size(); ++i) out.pixels[i] = colours[pixels[i] & 0x0F];
}

} // namespace

void rasterizeDisplay(const Display& display, bool cursorPhaseOn, Raster& out) {
    if (display.inGraphics()) rasterizeGraphics(display.graphics, out);
    else rasterizeText(display.text, cursorPhaseOn, out);
}

} // namespace qvn
