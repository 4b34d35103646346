#include "platform/frontend/terminal/half_block_picture.h"

#include <algorithm>
#include <array>
#include <string>

namespace qvn {

namespace {

constexpr const char* UpperHalfBlock = "\u2580";
constexpr int AspectWidth = 4;
constexpr int AspectHeight = 3;

using Counts = std::array<int, 16>;

uint8_t commonest(const Counts& counts, int except) {
    int best = -1;
    for (int colour = 0; colour < 16; ++colour)
        if (colour != except && counts[colour] > 0 && (best < 0 || counts[colour] > counts[best])) best = colour;
    return static_cast<uint8_t>(best < 0 ? except : best);
}

std::string rgb(const Rgb& c) {
    return std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
}

// The screen shrunk to width x height pixels.
class ShrunkScreen {
public:
    ShrunkScreen(const Framebuffer& screen, int width, int height) : screen_(screen), width_(width), height_(height) {
        Counts all{};
        for (uint8_t pixel : screen.pixels()) ++all[pixel & 0x0F];
        background_ = std::max_element(all.begin(), all.end()) - all.begin();
    }

    uint8_t pixel(int x, int y) const {
        if (y >= height_) return static_cast<uint8_t>(background_);
        const int left = x * Framebuffer::Width / width_, right = (x + 1) * Framebuffer::Width / width_;
        const int top = y * Framebuffer::Height / height_, bottom = (y + 1) * Framebuffer::Height / height_;
        Counts counts{};
        for (int sy = top; sy < std::max(bottom, top + 1); ++sy)
            for (int sx = left; sx < std::max(right, left + 1); ++sx) ++counts[screen_.pixel(sx, sy) & 0x0F];
        return commonest(counts, background_);
    }

private:
    const Framebuffer& screen_;
    int width_;
    int height_;
    int background_ = 0;
};

} // namespace

int putHalfBlockPicture(const Framebuffer& screen, CellGrid& grid, int rows) {
    rows = std::min(rows, grid.rows());
    const int width = std::min(grid.cols(), 2 * rows * AspectWidth / AspectHeight);
    const int height = std::min(2 * rows, width * AspectHeight / AspectWidth);
    if (width <= 0 || height <= 0) return 0;
    const ShrunkScreen shrunk(screen, width, height);
    const int usedRows = (height + 1) / 2;
    for (int row = 0; row < usedRows; ++row) {
        for (int col = 0; col < width; ++col) {
            const Rgb& upper = screen.palette[shrunk.pixel(col, 2 * row)];
            const Rgb& lower = screen.palette[shrunk.pixel(col, 2 * row + 1)];
            grid.at(row, col) = {UpperHalfBlock, "0;38;2;" + rgb(upper) + ";48;2;" + rgb(lower)};
        }
    }
    return usedRows;
}

} // namespace qvn
