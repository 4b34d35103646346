#pragma once
// The 640x480 16-colour graphics screen: one palette index per pixel, the
// 16-entry palette the display currently shows them through, and the texts
// drawn on it (cleared with the screen).
#include "platform/video/text_layer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qvn {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

using Palette = std::array<Rgb, 16>;

// The palette a VGA card loads when a 16-colour mode is set.
const Palette& defaultVgaPalette();

class Framebuffer {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    Framebuffer();

    uint8_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * Width + x]; }
    // Out-of-screen coordinates are ignored, like the card's clipping.
    void setPixel(int x, int y, uint8_t colour) {
        if (x >= 0 && y >= 0 && x < Width && y < Height)
            pixels_[static_cast<size_t>(y) * Width + x] = colour & 0x0F;
    }
    void clear(uint8_t colour = 0);

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    Palette palette;
    TextLayer texts;

private:
    std::vector<uint8_t> pixels_;
};

} // namespace qvn
