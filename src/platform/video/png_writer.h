#pragma once
// PNG files of the graphics screen: 4-bit indexed colour through the display's
// 16-entry palette, for screen dumps, the web view and tests.
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvn {

// How the rows are filtered and packed (libdeflate, a zlib stream). The defaults were
// chosen by measuring the six chart screens (bench/chart_bench EncodeSixScreens, figures
// in bench/README.md): on screens of flat colour runs a filter only adds work, and
// levels 2 and 3 are the fastest, within each other's noise, and smaller than level 1.
struct PngEncoding {
    enum class Filter : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };
    Filter filter = Filter::None;
    int level = 2; // libdeflate's 1 (fastest) to 12 (smallest)
};

// The PNG file's bytes; empty when the level is out of range.
std::vector<uint8_t> encodeFramebufferPng(const Framebuffer& fb, const PngEncoding& encoding = {});
// Returns false when the file cannot be written.
bool writeFramebufferPng(const std::string& path, const Framebuffer& fb, const PngEncoding& encoding = {});

} // namespace qvn
