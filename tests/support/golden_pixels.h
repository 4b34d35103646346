#pragma once
// The pixels of the golden images as a person sees them, and those of a screen's
// PNG file as libpng decodes it, to compare the two.
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qvn::test {

// tests/charts/golden/ of the checkout.
std::filesystem::path goldenDir();

// Every pixel of the golden image NAME.pcx through its palette.
std::vector<Rgb> goldenPixels(const std::string& name);

// The RGB pixels of a PNG file of the screen's size; empty when it is none.
std::vector<Rgb> decodedPngPixels(const std::vector<uint8_t>& png);

} // namespace qvn::test
