#include "platform/pcx/pcx_reader.h"

#include "platform/files/regular_file.h"
#include "platform/pcx/pcx_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace qvn {

namespace {

using namespace pcx;

// Far beyond the 640x480 screen, small enough that a hostile header cannot
// make us allocate much.
constexpr int MaxDimension = 8192;
// Bounds the area as well as the sides: 8192 x 2048 just fits, 8192 x 2049 does not.
constexpr size_t MaxPixels = size_t{4096} * 4096;

bool supportedLayout(int bitsPerPixel, int planes) {
    if (bitsPerPixel == 1) return planes >= 1 && planes <= 4;
    return (bitsPerPixel == 4 || bitsPerPixel == 8) && planes == 1;
}

// Expands the RLE stream into exactly out.size() bytes; runs may cross line ends,
// as some writers let them.
int expandRle(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
    size_t at = 0;
    size_t i = 0;
    while (at < out.size()) {
        if (i >= data.size()) return PcxErrorTruncated;
        const uint8_t b = data[i++];
        if ((b & RunMarker) != RunMarker) {
            out[at++] = b;
            continue;
        }
        if (i >= data.size()) return PcxErrorTruncated;
        const size_t count = std::min<size_t>(b & MaxRun, out.size() - at);
        std::memset(out.data() + at, data[i++], count);
        at += count;
    }
    return PcxOk;
}

std::vector<Rgb> headerPalette(const uint8_t* header, int bitsPerPixel, int planes) {
    const uint8_t* p = header + OffPalette16;
    bool allZero = true;
    for (size_t i = 0; i < 48; ++i) allZero = allZero && p[i] == 0;
    const Palette& vga = defaultVgaPalette();
    const bool monochrome = bitsPerPixel == 1 && planes == 1;
    // Monochrome writers often leave the palette blank and mean black and white.
    if (monochrome && (allZero || header[OffVersion] == VersionNoPalette)) return {vga[0], vga[15]};
    // Version 3 files carry no palette: the card's own colours apply.
    if (header[OffVersion] == VersionNoPalette) return {vga.begin(), vga.end()};
    // One plane of one bit gives only indexes 0 and 1, so two entries do; the other layouts that
    // get here can reach index 15 at most.
    std::vector<Rgb> palette(monochrome ? 2 : 16);
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = {p[3 * i], p[3 * i + 1], p[3 * i + 2]};
    return palette;
}

// Each bit of a plane byte spread to the low bit of its own byte, the leftmost pixel's first in memory.
constexpr std::array<uint64_t, 256> spreadBits() {
    std::array<uint64_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (byte & (0x80u >> bit)) table[byte] |= uint64_t{1} << (8 * bit);
    return table;
}

constexpr std::array<uint64_t, 256> SpreadBits = spreadBits();
static_assert(std::endian::native == std::endian::little, "SpreadBits puts the leftmost pixel in the lowest byte");

// Plane k holds bit k of each pixel's colour index: eight pixels at a time.
template <int Planes>
void unpackPlanes(const uint8_t* line, int bytesPerLine, int width, uint8_t* out) {
    const size_t planeBytes = static_cast<size_t>(bytesPerLine);
    const auto eightPixels = [&](size_t byte) {
        uint64_t pixels = 0;
        for (int plane = 0; plane < Planes; ++plane) pixels |= SpreadBits[line[plane * planeBytes + byte]] << plane;
        return pixels;
    };
    const size_t whole = static_cast<size_t>(width) / 8, rest = static_cast<size_t>(width) % 8;
    for (size_t byte = 0; byte < whole; ++byte) {
        const uint64_t pixels = eightPixels(byte);
        std::memcpy(out + 8 * byte, &pixels, sizeof pixels);
    }
    if (rest > 0) {
        const uint64_t pixels = eightPixels(whole);
        std::memcpy(out + 8 * whole, &pixels, rest);
    }
}

void unpackLine(const uint8_t* line, int bytesPerLine, const PcxImage& image, uint8_t* out) {
    const int width = image.width;
    if (image.bitsPerPixel == 8) {
        std::copy_n(line, width, out);
    } else if (image.bitsPerPixel == 4) {
        for (int x = 0; x < width; ++x) out[x] = (x % 2 == 0) ? line[x / 2] >> 4 : line[x / 2] & 0x0F;
    } else {
        switch (image.planes) {
        case 1: unpackPlanes<1>(line, bytesPerLine, width, out); break;
        case 2: unpackPlanes<2>(line, bytesPerLine, width, out); break;
        case 3: unpackPlanes<3>(line, bytesPerLine, width, out); break;
        default: unpackPlanes<4>(line, bytesPerLine, width, out); break; // the layout allows no more
        }
    }
}

} // namespace

int decodePcx(std::span<const uint8_t> bytes, PcxImage& image) {
    // Too short for a header: an empty input, or one that starts like a PCX file, counts as cut
    // off, anything else as another format.
    if (bytes.size() < HeaderSize) return bytes.empty() || bytes[0] == Manufacturer ? PcxErrorTruncated : PcxErrorNotPcx;
    const uint8_t* h = bytes.data();
    if (h[OffManufacturer] != Manufacturer) return PcxErrorNotPcx;
    if (h[OffEncoding] != EncodingRle && h[OffEncoding] != EncodingNone) return PcxErrorNotPcx;

    const int xMin = readU16(h + OffXMin), yMin = readU16(h + OffYMin);
    const int xMax = readU16(h + OffXMax), yMax = readU16(h + OffYMax);
    if (xMax < xMin || yMax < yMin) return PcxErrorNotPcx;
    // Both corners belong to the picture, so 0 to 639 is 640 pixels wide.
    const int width = xMax - xMin + 1, height = yMax - yMin + 1;
    if (width > MaxDimension || height > MaxDimension || size_t(width) * size_t(height) > MaxPixels)
        return PcxErrorTooLarge;

    const int bitsPerPixel = h[OffBitsPerPixel], planes = h[OffPlanes];
    if (!supportedLayout(bitsPerPixel, planes)) return PcxErrorUnsupported;
    // Counted for one plane. The test below keeps unpackLine inside its line: 640 one-bit pixels
    // need at least 80 bytes.
    const int bytesPerLine = readU16(h + OffBytesPerLine);
    // Odd line lengths are against the format's advice but common: accept any that holds the width.
    if (size_t(bytesPerLine) * 8 < size_t(width) * size_t(bitsPerPixel)) return PcxErrorNotPcx;

    std::span<const uint8_t> data = bytes.subspan(HeaderSize);
    std::vector<Rgb> palette;
    if (bitsPerPixel == 8) {
        // The palette is found from the end of the file: the marker is 769 bytes before it,
        // followed by 768 colour bytes.
        if (data.size() < TrailingPaletteSize || bytes[bytes.size() - TrailingPaletteSize] != PaletteMarker)
            return PcxErrorNoPalette;
        const uint8_t* p = bytes.data() + bytes.size() - TrailingPaletteSize + 1;
        palette.resize(256);
        for (size_t i = 0; i < 256; ++i) palette[i] = {p[3 * i], p[3 * i + 1], p[3 * i + 2]};
        // Without this cut, picture data that ends early would run on into the palette bytes
        // instead of being reported as truncated.
        data = data.first(data.size() - TrailingPaletteSize);
    } else {
        palette = headerPalette(h, bitsPerPixel, planes);
    }

    const size_t lineBytes = size_t(bytesPerLine) * size_t(planes);
    const size_t total = lineBytes * size_t(height);
    // One pair of bytes expands to at most 63: refuse before allocating when the data cannot suffice.
    const size_t maxExpansion = h[OffEncoding] == EncodingRle ? MaxRun : 1;
    if (total > data.size() * maxExpansion) return PcxErrorTruncated;

    std::vector<uint8_t> raw(total);
    if (h[OffEncoding] == EncodingRle) {
        if (int rc = expandRle(data, raw); rc != PcxOk) return rc;
    } else {
        // The size test above used a factor of 1 for this encoding, so at least total bytes are
        // there to copy.
        std::copy_n(data.begin(), total, raw.begin());
    }

    PcxImage result;
    result.width = width;
    result.height = height;
    result.bitsPerPixel = bitsPerPixel;
    result.planes = planes;
    result.palette = std::move(palette);
    result.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        unpackLine(raw.data() + size_t(y) * lineBytes, bytesPerLine, result, result.pixels.data() + size_t(y) * width);
    image = std::move(result);
    return PcxOk;
}

int readPcxFile(const std::string& path, PcxImage& image) {
    // A picture of the station directory that is a FIFO, a device or huge is not read.
    const RegularFileRead read = readRegularFile(path, PictureMaxBytes);
    if (!read.content) return PcxErrorFileOpen;
    return decodePcx(std::span(reinterpret_cast<const uint8_t*>(read.content->data()), read.content->size()), image);
}

} // namespace qvn
