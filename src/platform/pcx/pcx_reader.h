#pragma once
// Reads PCX pictures: 1 bit in 1 to 4 planes (4 planes is the 16-colour VGA
// format), 4 bits in one plane, 8 bits with the trailing 256-colour palette.
// Every malformed input gives an error code; nothing is trusted from the header.
#include "platform/pcx/pcx_image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qvn {

// 0 and the picture in `image`, or a negative PcxError code.
int decodePcx(std::span<const uint8_t> bytes, PcxImage& image);

// Far above any 640x480 picture (some 300 KB, twice that at the worst run-length coding).
inline constexpr size_t PictureMaxBytes = size_t{4} << 20;
// PcxErrorFileOpen also for a file that is not a regular one or is larger than PictureMaxBytes.
int readPcxFile(const std::string& path, PcxImage& image);

} // namespace qvn
