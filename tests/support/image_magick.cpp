/*
 * Runs ImageMagick's convert through the shell and exchanges pictures with it as files. Reading a
 * picture has convert write raw RGB beside it and then loads that file, while writePpm makes input
 * for convert. screenColours uses no tool and gives the screen in the same Rgb form for
 * comparison.
 */
#include "support/image_magick.h"

#include "support/shell_quote.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qvn::testing {

bool haveConvert() { return std::system("convert -version >/dev/null 2>&1") == 0; }

bool runConvert(const std::vector<std::string>& args) {
    std::string command = "convert";
    for (const std::string& arg : args) command += " " + test::shellQuote(arg);
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

std::vector<Rgb> readRgbWithConvert(const std::filesystem::path& picture, int width, int height) {
    const std::filesystem::path raw = picture.string() + ".rgb";
    // Depth 8 makes each sample one byte, and the rgb: prefix gives bare samples without a header.
    if (!runConvert({picture.string(), "-depth", "8", "rgb:" + raw.string()})) return {};
    std::ifstream in(raw, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Raw RGB carries no dimensions, so the byte count is what can be checked: 640 by 480 needs
    // 921600.
    if (bytes.size() != size_t(width) * size_t(height) * 3) return {};
    std::vector<Rgb> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return pixels;
}

void writePpm(const std::filesystem::path& path, int width, int height, const std::vector<Rgb>& pixels) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (const Rgb& c : pixels) out.put(char(c.r)).put(char(c.g)).put(char(c.b));
}

std::vector<Rgb> screenColours(const Framebuffer& screen) {
    std::vector<Rgb> out;
    out.reserve(screen.pixels().size());
    for (uint8_t index : screen.pixels()) out.push_back(screen.palette[index]);
    return out;
}

} // namespace qvn::testing
