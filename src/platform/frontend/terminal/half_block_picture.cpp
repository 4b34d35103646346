/*
 * Shrinks the graphics screen into a 4:3 area of grid cells, two stacked pixels to a cell, and
 * then writes the screen's texts over the result as characters. The picture has to come first,
 * because the text pass overwrites cells the pixels have filled. Texts are handled in two passes:
 * the first clears the area under each one, the second places the characters and records which
 * cells they occupy. Colours are handled as palette indexes 0 to 15 and become RGB only when a
 * cell is written.
 */
#include "platform/frontend/terminal/half_block_picture.h"

#include "platform/font/cp437.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qvn {

namespace {

constexpr char32_t UpperHalfBlock = U'\u2580';
constexpr int AspectWidth = 4;
constexpr int AspectHeight = 3;
// How far (in rows, up or down) a text may move to find room of its own.
constexpr int FurthestMove = 3;

using Counts = std::array<int, 16>;

// Skips the colour given as except and returns it only when nothing else was counted. With twelve
// pixels of colour 0, two of 15 and one of 4, and except 0, the answer is 15. On a tie the lower
// index wins, since a later colour must have a strictly higher count.
uint8_t commonest(const Counts& counts, int except) {
    int best = -1;
    for (int colour = 0; colour < 16; ++colour)
        if (colour != except && counts[colour] > 0 && (best < 0 || counts[colour] > counts[best])) best = colour;
    return static_cast<uint8_t>(best < 0 ? except : best);
}

int commonestColour(const Framebuffer& screen) {
    Counts all{};
    for (uint8_t pixel : screen.pixels()) ++all[pixel & 0x0F];
    return static_cast<int>(std::max_element(all.begin(), all.end()) - all.begin());
}

// The screen shrunk to width x height pixels.
class ShrunkScreen {
public:
    // The background is counted once over the whole screen here, so that each call of pixel can
    // reuse it. The screen is held by reference and must outlive this object.
    ShrunkScreen(const Framebuffer& screen, int width, int height)
        : screen_(screen), width_(width), height_(height), background_(commonestColour(screen)) {}

    // Maps a target pixel to its block of source pixels: at width 64 and height 48, x = 10 covers
    // source columns 100 to 109. When the target is larger than the screen a block can come out
    // empty, so at least one source row and column is read.
    uint8_t pixel(int x, int y) const {
        // An odd height leaves the lower half of the last cell row without source pixels, and it
        // gets the background.
        if (y >= height_) return static_cast<uint8_t>(background_);
        const int left = x * Framebuffer::Width / width_, right = (x + 1) * Framebuffer::Width / width_;
        const int top = y * Framebuffer::Height / height_, bottom = (y + 1) * Framebuffer::Height / height_;
        Counts counts{};
        for (int sy = top; sy < std::max(bottom, top + 1); ++sy) {
            const uint8_t* row = screen_.pixels().data() + static_cast<size_t>(sy) * Framebuffer::Width;
            for (int sx = left; sx < std::max(right, left + 1); ++sx) ++counts[row[sx] & 0x0F];
        }
        return commonest(counts, background_);
    }

private:
    const Framebuffer& screen_;
    int width_;
    int height_;
    int background_ = 0;
};

// The commonest colour under a text besides its own: what its cells are cleared to.
uint8_t backgroundUnder(const Framebuffer& screen, const ScreenText& text) {
    Counts counts{};
    // The rectangle is clipped to the screen, so a text lying wholly outside it counts no pixels.
    const int right = std::min(text.x + text.width(), Framebuffer::Width);
    const int bottom = std::min(text.y + text.height(), Framebuffer::Height);
    for (int y = std::max(text.y, 0); y < bottom; ++y)
        for (int x = std::max(text.x, 0); x < right; ++x) ++counts[screen.pixel(x, y)];
    counts[text.colour] = 0;
    const auto most = std::max_element(counts.begin(), counts.end());
    // With no other colour found, index 0 is used, or 15 for a text of colour 0, so that the
    // text's index and its background's differ.
    return *most == 0 ? static_cast<uint8_t>(text.colour == 0 ? 15 : 0) : static_cast<uint8_t>(most - counts.begin());
}

// Which cells of the picture hold a text's character already.
class TakenCells {
public:
    TakenCells(int rows, int cols) : cols_(cols), taken_(static_cast<size_t>(rows) * cols, false) {}
    // Neither method checks bounds: the caller must keep the row and the whole run of columns
    // inside the grid.
    bool free(int row, int col, int length) const {
        for (int c = col; c < col + length; ++c)
            if (taken_[static_cast<size_t>(row) * cols_ + c]) return false;
        return true;
    }
    void take(int row, int col, int length) {
        for (int c = col; c < col + length; ++c) taken_[static_cast<size_t>(row) * cols_ + c] = true;
    }

private:
    int cols_;
    std::vector<bool> taken_;
};

} // namespace

void putScreenTexts(const Framebuffer& screen, CellGrid& grid, int cols, int rows) {
    cols = std::min(cols, grid.cols());
    rows = std::min(rows, grid.rows());
    if (cols <= 0 || rows <= 0) return;
    // Scales screen pixels to cells: with 64 columns, x = 320 gives column 32. The clamp keeps a
    // text that starts or ends off the screen on the edge cells.
    const auto col = [&](int x) { return std::clamp(x * cols / Framebuffer::Width, 0, cols - 1); };
    const auto row = [&](int y) { return std::clamp(y * rows / Framebuffer::Height, 0, rows - 1); };
    const std::vector<ScreenText>& texts = screen.texts.texts();
    std::vector<CellStyle> styles;
    styles.reserve(texts.size());
    // First every text's cells cleared, so that no text clears another one's characters.
    for (const ScreenText& text : texts) {
        const TerminalColour back = rgbColour(screen.palette[backgroundUnder(screen, text)]);
        styles.push_back({rgbColour(screen.palette[text.colour]), back, 0});
        // Both ends are inclusive, so a text that straddles a cell border clears both sides. With
        // 24 rows, a text 8 pixels high at y = 16 clears rows 0 and 1.
        for (int r = row(text.y); r <= row(text.y + text.height() - 1); ++r)
            for (int c = col(text.x); c <= col(text.x + text.width() - 1); ++c) grid.at(r, c) = {U' ', {back, back, 0}};
    }
    TakenCells taken(rows, cols);
    for (size_t i = 0; i < texts.size(); ++i) {
        const ScreenText& text = texts[i];
        // A text longer than the area is cut to its width, which keeps left from going below zero.
        // With 64 columns, 20 characters starting at column 56 are moved back to column 44.
        const int length = std::min(static_cast<int>(text.cp437.size()), cols);
        const int left = std::min(col(text.x), cols - length);
        const int middle = row(text.y + text.height() / 2);
        // Stays the answer when no row within reach is free.
        int chosen = middle;
        // Tries the middle row, then one below, one above, two below and so on, so the nearest
        // free row wins and the lower one on a tie. Earlier texts in the list keep their rows.
        for (int move = 0; move <= FurthestMove; ++move) {
            if (middle + move < rows && taken.free(middle + move, left, length)) {
                chosen = middle + move;
                break;
            }
            if (move > 0 && middle - move >= 0 && taken.free(middle - move, left, length)) {
                chosen = middle - move;
                break;
            }
        }
        taken.take(chosen, left, length);
        for (int k = 0; k < length; ++k)
            grid.at(chosen, left + k) = {cp437ToUnicode(static_cast<uint8_t>(text.cp437[static_cast<size_t>(k)])),
                                         styles[i]};
    }
}

int putHalfBlockPicture(const Framebuffer& screen, CellGrid& grid, int rows) {
    rows = std::min(rows, grid.rows());
    // Each cell is one pixel wide and two high. A grid of 80 columns with 24 rows allowed is
    // limited by its height and gives 64 x 48; with 50 rows it is limited by its width and gives
    // 80 x 60.
    const int width = std::min(grid.cols(), 2 * rows * AspectWidth / AspectHeight);
    const int height = std::min(2 * rows, width * AspectHeight / AspectWidth);
    if (width <= 0 || height <= 0) return 0;
    const ShrunkScreen shrunk(screen, width, height);
    const int usedRows = (height + 1) / 2;
    std::array<TerminalColour, 16> colours{};
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = rgbColour(screen.palette[i]);
    for (int row = 0; row < usedRows; ++row) {
        for (int col = 0; col < width; ++col) {
            const TerminalColour upper = colours[shrunk.pixel(col, 2 * row)];
            const TerminalColour lower = colours[shrunk.pixel(col, 2 * row + 1)];
            grid.at(row, col) = {UpperHalfBlock, {upper, lower, 0}};
        }
    }
    // Only whole cell rows are offered to the texts: a height of 61 uses 31 rows for the picture
    // but 30 for the texts.
    putScreenTexts(screen, grid, width, height / 2);
    return usedRows;
}

} // namespace qvn
