#pragma once
// Writes PCX pictures (version 5, RLE) in the layout the image names.
#include "platform/pcx/pcx_image.h"
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvn {

// bytesPerLine 0: the smallest even line that holds the width, as the format asks.
std::vector<uint8_t> encodePcx(const PcxImage& image, int bytesPerLine = 0);

// The graphics screen as the 16-colour VGA format: 4 planes of 1 bit, its palette in the header.
PcxImage framebufferToPcx(const Framebuffer& screen);
// False when the file cannot be written.
bool writePcxFile(const std::string& path, const Framebuffer& screen);

} // namespace qvn
