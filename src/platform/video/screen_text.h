#pragma once
// Text written on the graphics screen in one of the station's two faces: the
// glyphs' set bits are drawn over what is there, and the text is kept in the
// screen's text layer.
#include "platform/video/framebuffer.h"

#include <string_view>

namespace qvn {

// (x, y) is the upper-left corner of the first character cell; bytes are CP437 codes.
void drawScreenText(Framebuffer& fb, TextFace face, int x, int y, std::string_view cp437, uint8_t colour);
// Text in the 8x16 face with every glyph pixel a scale x scale block, to be read from
// across a room; kept out of the text layer (its words are written beside it in a face of the layer).
void drawLargeText(Framebuffer& fb, int x, int y, std::string_view cp437, uint8_t colour, int scale);
// One glyph alone, kept out of the text layer (a mark such as a chart's plot character).
void drawGlyph(Framebuffer& fb, TextFace face, int x, int y, uint8_t code, uint8_t colour);

} // namespace qvn
