/*
 * Keeps the list of drawn texts in drawing order, a replaced text moving to the end.
 */
#include "platform/video/text_layer.h"

#include <algorithm>

namespace qvn {

void TextLayer::add(ScreenText text) {
    if (text.cp437.empty()) return;
    std::erase_if(texts_, [&](const ScreenText& old) { return old.x == text.x && old.y == text.y && old.face == text.face; });
    texts_.push_back(std::move(text));
}

void TextLayer::removeWithin(int x, int y, int width, int height) {
    std::erase_if(texts_, [&](const ScreenText& t) {
        // Three characters at x 8 end at 32, so a rectangle from 0 to 31 leaves them.
        return t.x >= x && t.y >= y && t.x + t.width() <= x + width && t.y + t.height() <= y + height;
    });
}

} // namespace qvn
