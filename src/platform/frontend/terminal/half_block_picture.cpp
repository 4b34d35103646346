#include "platform/frontend/terminal/half_block_picture.h"

#include "platform/font/cp437.h"
#include "platform/frontend/terminal/screen_text_finder.h"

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

// The text where its glyphs were: its cells cleared to the text's background and
// the characters side by side from its left end on the cell row of its middle.
void putText(const ScreenText& text, const Palette& palette, int width, int height, CellGrid& grid) {
    const auto col = [&](int x) { return x * width / Framebuffer::Width; };
    const auto row = [&](int y) { return y * height / Framebuffer::Height / 2; };
    const int left = col(text.x);
    const int right = col(text.x + static_cast<int>(text.cp437.size()) * 8 - 1) + 1; // past the last glyph pixel
    const std::string background = "48;2;" + rgb(palette[text.background]);
    for (int r = row(text.y); r <= row(text.y + text.height - 1) && r < grid.rows(); ++r)
        for (int c = left; c < right && c < grid.cols(); ++c) grid.at(r, c) = {" ", "0;" + background};
    const std::string style = "0;38;2;" + rgb(palette[text.colour]) + ";" + background;
    const int middle = row(text.y + text.height / 2);
    for (size_t i = 0; i < text.cp437.size() && middle < grid.rows() && left + static_cast<int>(i) < grid.cols(); ++i)
        grid.at(middle, left + static_cast<int>(i)) = {cp437ToUtf8(static_cast<uint8_t>(text.cp437[i])), style};
}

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
    for (const ScreenText& text : findScreenTexts(screen)) putText(text, screen.palette, width, height, grid);
    return usedRows;
}

} // namespace qvn
