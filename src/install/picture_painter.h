#pragma once
// Drawing on the 16-colour graphics screen for the installation pictures:
// rectangles, bevelled panels, lines, circles and CP437 text from the console
// fonts, scaled by whole numbers. Everything clips at the screen's edges.
#include "platform/font/psf_font.h"
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <string_view>

namespace qvn {

enum class Bevel { Raised, Sunken };

class Painter {
public:
    explicit Painter(Framebuffer& screen) : screen_(screen) {}

    void fillRect(int x, int y, int width, int height, uint8_t colour);
    // An outline `thickness` pixels wide, inside the rectangle.
    void frame(int x, int y, int width, int height, uint8_t colour, int thickness = 1);
    // A face with light top and left edges and dark bottom and right ones (or the reverse).
    void bevelPanel(int x, int y, int width, int height, uint8_t face, uint8_t light, uint8_t dark, Bevel bevel,
                    int edge = 2);
    void line(int x0, int y0, int x1, int y1, uint8_t colour, int thickness = 1);
    void fillCircle(int cx, int cy, int radius, uint8_t colour);
    // The band between two radii.
    void ring(int cx, int cy, int outerRadius, int innerRadius, uint8_t colour);

    // Text of CP437 codes with its top left at (x, y); returns the width drawn.
    int text(int x, int y, std::string_view cp437, uint8_t colour, const PsfFont& font, int scale = 1);
    // Text centred on the column x.
    void centredText(int x, int y, std::string_view cp437, uint8_t colour, const PsfFont& font, int scale = 1);
    static int textWidth(std::string_view cp437, const PsfFont& font, int scale = 1) {
        return static_cast<int>(cp437.size()) * font.width() * scale;
    }

    Framebuffer& screen() { return screen_; }

private:
    Framebuffer& screen_;
};

} // namespace qvn
