#include "platform/video/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace qvn {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}

bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& out) {
    if (out.empty()) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) return false;
    return std::fwrite(out.data(), 1, out.size(), f.get()) == out.size();
}

} // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<Rgb>& pixels) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[static_cast<size_t>(y) * width + x];
            raw.push_back(p.r);
            raw.push_back(p.g);
            raw.push_back(p.b);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> encodeFramebufferPng(const Framebuffer& fb) {
    std::vector<Rgb> pixels;
    pixels.reserve(fb.pixels().size());
    for (uint8_t index : fb.pixels()) pixels.push_back(fb.palette[index]);
    return encodePng(Framebuffer::Width, Framebuffer::Height, pixels);
}

bool writePng(const std::string& path, int width, int height, const std::vector<Rgb>& pixels) {
    return writeFileBytes(path, encodePng(width, height, pixels));
}

bool writeFramebufferPng(const std::string& path, const Framebuffer& fb) {
    return writeFileBytes(path, encodeFramebufferPng(fb));
}

} // namespace qvn
