#include "platform/video/png_writer.h"

#include <libdeflate.h>

#include <cstdio>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qvn {

namespace {

constexpr int BitDepth = 4;
constexpr int IndexedColour = 3;
// Two pixels a byte, one filter byte before each row.
constexpr size_t RowBytes = Framebuffer::Width / 2;
constexpr size_t RawBytes = (RowBytes + 1) * Framebuffer::Height;

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    put32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    put32(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

uint8_t paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Filters a row of packed pixels in place against the unfiltered row above (zeros above
// the first), from the right so that each byte's left neighbour is still unfiltered. At
// less than 8 bits a pixel the filters work on whole bytes, the left one being the byte before.
void filterRow(PngEncoding::Filter filter, uint8_t* row, const uint8_t* above) {
    using Filter = PngEncoding::Filter;
    for (size_t i = RowBytes; i-- > 0;) {
        const int left = i > 0 ? row[i - 1] : 0;
        const int up = above ? above[i] : 0;
        const int upLeft = above && i > 0 ? above[i - 1] : 0;
        int predicted = 0;
        switch (filter) {
        case Filter::None: break;
        case Filter::Sub: predicted = left; break;
        case Filter::Up: predicted = up; break;
        case Filter::Average: predicted = (left + up) / 2; break;
        case Filter::Paeth: predicted = paeth(left, up, upLeft); break;
        }
        row[i] = static_cast<uint8_t>(row[i] - predicted);
    }
}

static_assert(std::endian::native == std::endian::little, "the rows are packed from little-endian words");

// The image data before compression: each row its filter byte, then two pixels a byte.
std::vector<uint8_t> filteredRows(const Framebuffer& fb, PngEncoding::Filter filter) {
    constexpr size_t Stride = RowBytes + 1;
    std::vector<uint8_t> raw(RawBytes);
    const uint8_t* pixel = fb.pixels().data();
    for (size_t y = 0; y < Framebuffer::Height; ++y) {
        uint8_t* row = raw.data() + y * Stride;
        row[0] = static_cast<uint8_t>(filter);
        // Eight pixels (their low nibbles) to four bytes at a time, the left pixel in the high nibble.
        for (size_t i = 1; i < Stride; i += 4, pixel += 8) {
            uint64_t eight;
            std::memcpy(&eight, pixel, sizeof eight);
            eight &= 0x0F0F0F0F0F0F0F0Fu;
            uint64_t packed = (eight << 4 | eight >> 8) & 0x00FF00FF00FF00FFu; // a byte in every other
            packed = (packed | packed >> 8) & 0x0000FFFF0000FFFFu;
            const auto four = static_cast<uint32_t>(packed | packed >> 16);
            std::memcpy(row + i, &four, sizeof four);
        }
    }
    if (filter == PngEncoding::Filter::None) return raw;
    // From the bottom up, so that the row above is still unfiltered.
    for (size_t y = Framebuffer::Height; y-- > 0;)
        filterRow(filter, raw.data() + y * Stride + 1, y > 0 ? raw.data() + (y - 1) * Stride + 1 : nullptr);
    return raw;
}

using Compressor = std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)>;

// A compressor's tables take longer to set up than a screen takes to pack: each thread keeps
// the one of the level it last used.
libdeflate_compressor* compressorOf(int level) {
    thread_local int keptLevel = -1;
    thread_local Compressor kept(nullptr, libdeflate_free_compressor);
    if (!kept || keptLevel != level) {
        kept.reset(libdeflate_alloc_compressor(level));
        keptLevel = kept ? level : -1;
    }
    return kept.get();
}

bool deflateAll(const std::vector<uint8_t>& raw, int level, std::vector<uint8_t>& packed) {
    libdeflate_compressor* compressor = compressorOf(level);
    if (!compressor) return false;
    packed.resize(libdeflate_zlib_compress_bound(compressor, raw.size()));
    packed.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), packed.data(), packed.size()));
    return !packed.empty();
}

} // namespace

std::vector<uint8_t> encodeFramebufferPng(const Framebuffer& fb, const PngEncoding& encoding) {
    const std::vector<uint8_t> raw = filteredRows(fb, encoding.filter);
    std::vector<uint8_t> packed;
    if (!deflateAll(raw, encoding.level, packed)) return {};

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, Framebuffer::Width);
    put32(header, Framebuffer::Height);
    header.insert(header.end(), {BitDepth, IndexedColour, 0, 0, 0});
    chunk(out, "IHDR", header.data(), header.size());
    std::vector<uint8_t> palette;
    for (const Rgb& colour : fb.palette) palette.insert(palette.end(), {colour.r, colour.g, colour.b});
    chunk(out, "PLTE", palette.data(), palette.size());
    chunk(out, "IDAT", packed.data(), packed.size());
    chunk(out, "IEND", nullptr, 0);
    return out;
}

bool writeFramebufferPng(const std::string& path, const Framebuffer& fb, const PngEncoding& encoding) {
    const std::vector<uint8_t> png = encodeFramebufferPng(fb, encoding);
    if (png.empty()) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) return false;
    return std::fwrite(png.data(), 1, png.size(), f.get()) == png.size() && std::fflush(f.get()) == 0;
}

} // namespace qvn
