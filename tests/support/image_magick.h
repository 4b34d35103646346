#pragma once
// ImageMagick as the outside judge of our PCX files: runs `convert` and reads
// pictures back as plain RGB. Tests skip when it is not installed.
#include "platform/video/framebuffer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qvn::testing {

bool haveConvert();
// Runs `convert` with the arguments (each quoted); true on exit status 0.
bool runConvert(const std::vector<std::string>& args);
// Width * height RGB triples of any picture ImageMagick reads, or empty on failure.
std::vector<Rgb> readRgbWithConvert(const std::filesystem::path& picture, int width, int height);
// A binary PPM (P6) of the given pixels, for ImageMagick to turn into anything.
void writePpm(const std::filesystem::path& path, int width, int height, const std::vector<Rgb>& pixels);
// The screen as a person sees it: every pixel through the palette.
std::vector<Rgb> screenColours(const Framebuffer& screen);

} // namespace qvn::testing
