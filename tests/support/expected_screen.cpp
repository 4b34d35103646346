/*
 * Paints an expected screen straight into the memory of a TextScreen, where each cell is a
 * character byte followed by an attribute byte. Later drawing overwrites earlier cells, and the
 * finished screen is given out as two strings, one of characters and one of attributes.
 */
#include "support/expected_screen.h"

#include "platform/video/screen_dump.h"

namespace qvn::test {

ExpectedScreen::ExpectedScreen() {
    auto mem = screen_.memory();
    // Steps by two bytes, one cell at a time, so every cell starts as a blank with attribute 0x07.
    for (size_t i = 0; i < mem.size(); i += 2) {
        mem[i] = ' ';
        mem[i + 1] = 0x07;
    }
}

void ExpectedScreen::text(int row, int col, int attribute, std::string_view text) {
    auto mem = screen_.memory();
    for (size_t i = 0; i < text.size(); ++i) {
        size_t at = TextScreen::offset(row, col + static_cast<int>(i));
        mem[at] = static_cast<uint8_t>(text[i]);
        mem[at + 1] = static_cast<uint8_t>(attribute);
    }
}

void ExpectedScreen::doubleFrame(int top, int left, int bottom, int right) {
    auto mem = screen_.memory();
    // Writes the character only; the frame's attributes are left to colour().
    auto put = [&](int r, int c, uint8_t ch) { mem[TextScreen::offset(r, c)] = ch; };
    // The sides stop short of the corners, which have codes of their own.
    for (int c = left + 1; c < right; ++c) {
        put(top, c, 0xCD);
        put(bottom, c, 0xCD);
    }
    for (int r = top + 1; r < bottom; ++r) {
        put(r, left, 0xBA);
        put(r, right, 0xBA);
    }
    put(top, left, 0xC9);
    put(top, right, 0xBB);
    put(bottom, left, 0xC8);
    put(bottom, right, 0xBC);
}

// Both corners are included, and only the attribute byte changes, so characters already drawn
// stay.
void ExpectedScreen::colour(int attribute, int top, int left, int bottom, int right) {
    auto mem = screen_.memory();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            mem[TextScreen::offset(r, c) + 1] = static_cast<uint8_t>(attribute);
}

void ExpectedScreen::titleBox(std::string_view company, std::string_view notice) {
    doubleFrame(1, 14, 5, 66);
    // Recolours the whole box, inside included, so it comes before the texts; after them it would
    // replace their attributes with 0x09.
    colour(0x09, 1, 14, 5, 66);
    text(2, 16, 0x0A, company);
    text(3, 16, 0x0A, "       QUALITY CONTROL MANAGEMENT SYSTEM");
    text(4, 16, 0x0F, notice);
}

std::string ExpectedScreen::utf8() const {
    return textScreenAsUtf8(screen_);
}

std::string ExpectedScreen::attributesHex() const {
    return textScreenAttributesAsHex(screen_);
}

} // namespace qvn::test
