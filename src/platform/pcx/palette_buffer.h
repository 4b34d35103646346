#pragma once
// The kit's palette buffer: the entry count (16 or 256, two bytes, low first),
// then one red, green, blue byte triple per entry (0..255 each). The picture
// kit fills it from files and the display, the printer kit reads it.
#include "platform/video/framebuffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qvn {

inline constexpr size_t PaletteCountBytes = 2;

// Bytes a buffer needs for `entries` colours.
constexpr size_t paletteBufferBytes(size_t entries) { return PaletteCountBytes + 3 * entries; }

// Writes the colours (16 or 256 of them); false when the buffer is too small.
bool writePaletteBuffer(std::span<const Rgb> colours, std::span<uint8_t> buffer);

// The colours of a buffer in the kit's form; nullopt when it is not in that form.
std::optional<std::vector<Rgb>> readPaletteBuffer(std::span<const uint8_t> buffer);

} // namespace qvn
