/*
 * Draws shapes and text straight into a framebuffer, with later calls painting over earlier ones.
 * Rectangles, bevels, lines and text all come down to fillRect, which does the clipping. Circles
 * and rings set single pixels and make no bounds test of their own.
 */
#include "install/picture_painter.h"

#include <algorithm>
#include <cstdlib>

namespace qvn {

void Painter::fillRect(int x, int y, int width, int height, uint8_t colour) {
    // The bounds are half-open: x = -3 with width 10 paints columns 0 to 6. An empty, negative or
    // wholly off-screen size leaves the loops nothing to do.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, Framebuffer::Width), y1 = std::min(y + height, Framebuffer::Height);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) screen_.setPixel(col, row, colour);
}

void Painter::frame(int x, int y, int width, int height, uint8_t colour, int thickness) {
    fillRect(x, y, width, thickness, colour);
    fillRect(x, y + height - thickness, width, thickness, colour);
    fillRect(x, y, thickness, height, colour);
    fillRect(x + width - thickness, y, thickness, height, colour);
}

void Painter::bevelPanel(int x, int y, int width, int height, uint8_t face, uint8_t light, uint8_t dark, Bevel bevel,
                         int edge) {
    const uint8_t topLeft = bevel == Bevel::Raised ? light : dark;
    const uint8_t bottomRight = bevel == Bevel::Raised ? dark : light;
    fillRect(x, y, width, height, face);
    // Each pass draws a one-pixel outline one step further in. The bottom and right edges come
    // last, so they own the bottom-left and top-right corner pixels.
    for (int i = 0; i < edge; ++i) {
        fillRect(x + i, y + i, width - 2 * i, 1, topLeft);
        fillRect(x + i, y + i, 1, height - 2 * i, topLeft);
        fillRect(x + i, y + height - 1 - i, width - 2 * i, 1, bottomRight);
        fillRect(x + width - 1 - i, y + i, 1, height - 2 * i, bottomRight);
    }
}

void Painter::line(int x0, int y0, int x1, int y1, uint8_t colour, int thickness) {
    // Bresenham, with a square brush for thick lines.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Thickness 3 gives 1, a brush centred on the point; thickness 2 gives 0, so the extra pixel
    // falls to the right and below.
    const int half = (thickness - 1) / 2;
    int error = dx + dy;
    for (;;) {
        fillRect(x0 - half, y0 - half, thickness, thickness, colour);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use the value from before either step, so one pass can move diagonally: (0,0)
        // to (2,1) goes by (1,1).
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// The inner radius -1 lets the centre pixel through; 0 would leave it out, as its distance 0 is
// not greater than 0.
void Painter::fillCircle(int cx, int cy, int radius, uint8_t colour) { ring(cx, cy, radius, -1, colour); }

void Painter::ring(int cx, int cy, int outerRadius, int innerRadius, uint8_t colour) {
    const int outer2 = outerRadius * outerRadius + outerRadius; // the +r rounds the rim like a compass does
    // The same rounding as the outer rim, so a ring fits around a filled circle of its inner
    // radius without gap or overlap.
    const int inner2 = innerRadius < 0 ? -1 : innerRadius * innerRadius + innerRadius;
    for (int y = -outerRadius; y <= outerRadius; ++y)
        for (int x = -outerRadius; x <= outerRadius; ++x) {
            const int d2 = x * x + y * y;
            if (d2 <= outer2 && d2 > inner2) screen_.setPixel(cx + x, cy + y, colour);
        }
}

int Painter::text(int x, int y, std::string_view cp437, uint8_t colour, const PsfFont& font, int scale) {
    int penX = x;
    for (char c : cp437) {
        // The cast keeps codes above 127 from turning negative where char is signed.
        const auto glyph = font.glyphForCp437(static_cast<uint8_t>(c));
        const size_t bytesPerRow = glyph.empty() ? 0 : glyph.size() / static_cast<size_t>(font.height());
        for (int row = 0; row < font.height() && !glyph.empty(); ++row)
            for (int col = 0; col < font.width(); ++col) {
                const uint8_t bits = glyph[row * bytesPerRow + col / 8];
                // The leftmost pixel is the highest bit; column 9 is bit 0x40 of the row's second
                // byte.
                if (bits & (0x80 >> (col % 8))) fillRect(penX + col * scale, y + row * scale, scale, scale, colour);
            }
        // The pen moves on even for an empty glyph, so the returned width equals textWidth,
        // clipped or not.
        penX += font.width() * scale;
    }
    return penX - x;
}

void Painter::centredText(int x, int y, std::string_view cp437, uint8_t colour, const PsfFont& font, int scale) {
    text(x - textWidth(cp437, font, scale) / 2, y, cp437, colour, font, scale);
}

} // namespace qvn
