#pragma once
// Finds the texts a picture file holds as pixels, drawn in the station's own
// faces (the 8x8 chart face and the 8x16 text face, one pixel a font bit), so
// the picture kit can keep them in the screen's text layer like the texts it
// writes itself. A glyph counts where its set bits are one colour and none of
// its clear bits are; glyphs one space apart join into one text.
#include "platform/video/framebuffer.h"

#include <vector>

namespace qvn {

// The texts found, top to bottom and left to right.
std::vector<ScreenText> findPictureTexts(const Framebuffer& picture);

} // namespace qvn
