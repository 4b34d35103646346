/*
 * Blanks, selects and resets the two text memories; modeByte alone decides which one memory()
 * returns.
 */
#include "platform/video/text_screen.h"

namespace qvn {

namespace {
void blank(std::span<uint8_t, TextScreen::Bytes> mem) {
    for (size_t i = 0; i < mem.size(); i += 2) {
        mem[i] = ' ';
        // Light grey on black, the usual text attribute.
        mem[i + 1] = 0x07;
    }
}
} // namespace

TextScreen::TextScreen() {
    blank(colour_);
    blank(mono_);
}

std::span<uint8_t, TextScreen::Bytes> TextScreen::memory() {
    return modeByte == MonochromeMode ? std::span<uint8_t, Bytes>(mono_) : std::span<uint8_t, Bytes>(colour_);
}

std::span<const uint8_t, TextScreen::Bytes> TextScreen::memory() const {
    return modeByte == MonochromeMode ? std::span<const uint8_t, Bytes>(mono_)
                                      : std::span<const uint8_t, Bytes>(colour_);
}

void TextScreen::setMode(uint8_t mode) {
    modeByte = mode;
    // Must follow the new modeByte, since clear() blanks only the memory it selects; the other
    // keeps its content.
    clear();
    for (auto& c : cursors) c = {};
}

void TextScreen::clear() { blank(memory()); }

} // namespace qvn
