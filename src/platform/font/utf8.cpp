/*
 * Converts between single code points and UTF-8 bytes without validating either side; the decoder
 * moves the caller's index so that it can be called in a loop.
 */
#include "platform/font/utf8.h"

namespace qvn {

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
        return;
    }
    const int length = point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
    constexpr unsigned char Lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // U+20AC needs 3 bytes: the lead E0 takes the top bits to give E2, then 82 and AC carry six
    // bits each.
    out += static_cast<char>(Lead[length] | (point >> (6 * (length - 1))));
    for (int k = length - 2; k >= 0; --k) out += static_cast<char>(0x80 | ((point >> (6 * k)) & 0x3F));
}

char32_t nextUtf8Character(std::string_view text, size_t& i) {
    // i must be below the text's length. At least one byte is consumed, so a loop over broken text
    // still ends.
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1) return lead;
    char32_t point = lead & (0x3F >> (length - 1));
    // A sequence cut off by the end of the text stops here with the bits read so far.
    for (int k = 1; k < length && i < text.size(); ++k) point = (point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return point;
}

} // namespace qvn
