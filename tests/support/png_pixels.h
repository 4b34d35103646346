#pragma once
// libpng, a decoder that is not ours, reads a screen's PNG back as plain RGB.
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qvn::testing {

// The 640x480 pixels of a PNG file's bytes, or empty when it is no PNG of that size.
std::vector<Rgb> decodedPngPixels(std::string_view png);
inline std::vector<Rgb> decodedPngPixels(const std::vector<uint8_t>& png) {
    return decodedPngPixels(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

} // namespace qvn::testing
