#pragma once
// Finds the texts on a graphics screen that were drawn with the station's own
// faces (the 8x8 chart face and the 8x16 text face, one pixel a font bit), so a
// picture shrunk into terminal cells can show them as characters that stay
// readable. A glyph counts where its set bits are one colour and none of its
// clear bits are; glyphs one space apart join into one text.
#include "platform/video/framebuffer.h"

#include <string>
#include <vector>

namespace qvn {

struct ScreenText {
    int x = 0;
    int y = 0;
    int height = 0;       // 8 or 16: the face
    std::string cp437;    // the characters, spaces between words
    uint8_t colour = 0;   // of the glyphs' pixels
    uint8_t background = 0; // the commonest other colour in the first glyph's cell
};

std::vector<ScreenText> findScreenTexts(const Framebuffer& screen);

} // namespace qvn
