/*
 * Converts colour lists to and from the flat bytes in which palettes travel between kit calls,
 * checking the buffer's size before any entry is touched.
 */
#include "platform/pcx/palette_buffer.h"

namespace qvn {

bool writePaletteBuffer(std::span<const Rgb> colours, std::span<uint8_t> buffer) {
    // Tested before the first write, so a refused buffer keeps its contents. 16 colours need 2 +
    // 48 = 50 bytes, 256 need 770.
    if (buffer.size() < paletteBufferBytes(colours.size())) return false;
    buffer[0] = static_cast<uint8_t>(colours.size() & 0xFF);
    buffer[1] = static_cast<uint8_t>(colours.size() >> 8);
    for (size_t i = 0; i < colours.size(); ++i) {
        buffer[PaletteCountBytes + 3 * i] = colours[i].r;
        buffer[PaletteCountBytes + 3 * i + 1] = colours[i].g;
        buffer[PaletteCountBytes + 3 * i + 2] = colours[i].b;
    }
    return true;
}

std::optional<std::vector<Rgb>> readPaletteBuffer(std::span<const uint8_t> buffer) {
    if (buffer.size() < PaletteCountBytes) return std::nullopt;
    // Bytes 10h 00h give 16, and 00h 01h give 256.
    const size_t count = buffer[0] | (buffer[1] << 8);
    if ((count != 16 && count != 256) || buffer.size() < paletteBufferBytes(count)) return std::nullopt;
    std::vector<Rgb> colours(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* c = buffer.data() + PaletteCountBytes + 3 * i;
        colours[i] = {c[0], c[1], c[2]};
    }
    return colours;
}

} // namespace qvn
