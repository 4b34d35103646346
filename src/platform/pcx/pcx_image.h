#pragma once
// A decoded PCX picture: one palette index per pixel and the file's palette,
// plus the layout it was stored in (the writer stores it back the same way).
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <vector>

namespace qvn {

// Result codes of the PCX coder; the picture kit passes them on unchanged.
inline constexpr int PcxOk = 0;
inline constexpr int PcxErrorFileOpen = -2;    // missing or unreadable file
inline constexpr int PcxErrorNotPcx = -3;      // no PCX header, or one that contradicts itself
inline constexpr int PcxErrorUnsupported = -4; // planes/bits combination we do not read
inline constexpr int PcxErrorTruncated = -5;   // the picture data ends early
inline constexpr int PcxErrorNoPalette = -6;   // 8-bit picture without the trailing 0Ch palette
inline constexpr int PcxErrorTooLarge = -7;    // larger than any screen we could show

struct PcxImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 1; // 1 with 1..4 planes, 4 or 8 with one plane
    int planes = 4;
    std::vector<uint8_t> pixels; // width * height palette indexes, row by row
    std::vector<Rgb> palette;    // 16 entries, or 256 for 8-bit pictures

    uint8_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

} // namespace qvn
