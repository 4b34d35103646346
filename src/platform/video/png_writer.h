#pragma once
// PNG files of the graphics screen (8-bit RGB), for screen dumps and tests.
#include "platform/video/framebuffer.h"

#include <string>
#include <vector>

namespace qvn {

// The PNG file's bytes; empty when the picture cannot be compressed.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<Rgb>& pixels);
// The graphics screen in its palette's colours, the same bytes a screen dump holds.
std::vector<uint8_t> encodeFramebufferPng(const Framebuffer& fb);

// Returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgb>& pixels);
bool writeFramebufferPng(const std::string& path, const Framebuffer& fb);

} // namespace qvn
