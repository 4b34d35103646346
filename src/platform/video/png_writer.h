#pragma once
// PNG files of the graphics screen (8-bit RGB), for screen dumps and tests.
#include "platform/video/framebuffer.h"

#include <string>
#include <vector>

namespace qvn {

// Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgb>& pixels);
bool writeFramebufferPng(const std::string& path, const Framebuffer& fb);

} // namespace qvn
