/*
 * Stores pictures of palette indexes as run-length coded PCX bytes. The encoder fills the header,
 * then packs each row into a line buffer and compresses it plane by plane; an 8-bit picture gets
 * its palette after the last row. Saving the screen first copies it into a PcxImage and encodes
 * that in memory, so the file is opened only when all its bytes are ready.
 */
#include "platform/pcx/pcx_writer.h"

#include "platform/pcx/pcx_format.h"

#include <algorithm>
#include <fstream>

namespace qvn {

namespace {

using namespace pcx;

constexpr unsigned Dpi = 96;

// One plane line at a time, so runs never cross a line: the safest form for other readers.
void compressLine(const uint8_t* line, size_t length, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < length) {
        const uint8_t value = line[i];
        size_t run = 1;
        while (i + run < length && run < MaxRun && line[i + run] == value) ++run;
        // A single byte of C0h or more also needs a count, or a reader would take it for a run:
        // C5h goes out as C1h C5h. Five 07h bytes become C5h 07h, and a single 07h stays as it is.
        if (run > 1 || (value & RunMarker) == RunMarker) out.push_back(static_cast<uint8_t>(RunMarker | run));
        out.push_back(value);
        i += run;
    }
}

void packLine(const PcxImage& image, int y, int bytesPerLine, std::vector<uint8_t>& line) {
    // The same buffer serves all rows and the packed formats only OR bits in, so the row before
    // must be wiped. This also keeps the padding zero.
    std::fill(line.begin(), line.end(), 0);
    for (int x = 0; x < image.width; ++x) {
        const uint8_t value = image.pixel(x, y);
        if (image.bitsPerPixel == 8) {
            line[x] = value;
        } else if (image.bitsPerPixel == 4) {
            line[x / 2] |= static_cast<uint8_t>((value & 0x0F) << (x % 2 == 0 ? 4 : 0));
        } else {
            // Pixel 10 with value 5 sets 20h in byte 1 of planes 0 and 2.
            for (int plane = 0; plane < image.planes; ++plane)
                if ((value >> plane) & 1) line[plane * bytesPerLine + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
}

} // namespace

std::vector<uint8_t> encodePcx(const PcxImage& image, int bytesPerLine) {
    if (bytesPerLine == 0) {
        // Rounded up to whole bytes, then to an even count: 17 one-bit pixels take 3 bytes, stored
        // as 4.
        bytesPerLine = (image.width * image.bitsPerPixel + 7) / 8;
        bytesPerLine += bytesPerLine % 2;
    }
    // Fields not set below stay zero, among them the top left corner, which is why the bottom
    // right one is width - 1 and height - 1.
    std::vector<uint8_t> out(HeaderSize, 0);
    uint8_t* h = out.data();
    h[OffManufacturer] = Manufacturer;
    h[OffVersion] = Version;
    h[OffEncoding] = EncodingRle;
    h[OffBitsPerPixel] = static_cast<uint8_t>(image.bitsPerPixel);
    writeU16(h + OffXMax, static_cast<unsigned>(image.width - 1));
    writeU16(h + OffYMax, static_cast<unsigned>(image.height - 1));
    writeU16(h + OffHDpi, Dpi);
    writeU16(h + OffVDpi, Dpi);
    if (image.bitsPerPixel != 8)
        for (size_t i = 0; i < 16 && i < image.palette.size(); ++i) {
            h[OffPalette16 + 3 * i] = image.palette[i].r;
            h[OffPalette16 + 3 * i + 1] = image.palette[i].g;
            h[OffPalette16 + 3 * i + 2] = image.palette[i].b;
        }
    h[OffPlanes] = static_cast<uint8_t>(image.planes);
    writeU16(h + OffBytesPerLine, static_cast<unsigned>(bytesPerLine));
    writeU16(h + OffPaletteInfo, 1); // colour
    writeU16(h + OffScreenWidth, static_cast<unsigned>(image.width));
    writeU16(h + OffScreenHeight, static_cast<unsigned>(image.height));

    // Holds one row of all planes. A bytesPerLine given by the caller has to be enough for the
    // width, since packLine places its bits by it.
    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine) * image.planes);
    for (int y = 0; y < image.height; ++y) {
        packLine(image, y, bytesPerLine, line);
        for (int plane = 0; plane < image.planes; ++plane)
            compressLine(line.data() + static_cast<size_t>(plane) * bytesPerLine, bytesPerLine, out);
    }
    if (image.bitsPerPixel == 8) {
        out.push_back(PaletteMarker);
        for (size_t i = 0; i < 256; ++i) {
            // A short palette is filled up with default colours, because readers expect all 768
            // bytes after the marker.
            const Rgb c = i < image.palette.size() ? image.palette[i] : Rgb{};
            out.insert(out.end(), {c.r, c.g, c.b});
        }
    }
    return out;
}

PcxImage framebufferToPcx(const Framebuffer& screen) {
    PcxImage image;
    image.width = Framebuffer::Width;
    image.height = Framebuffer::Height;
    image.bitsPerPixel = 1;
    image.planes = 4;
    image.pixels = screen.pixels();
    image.palette.assign(screen.palette.begin(), screen.palette.end());
    return image;
}

bool writePcxFile(const std::string& path, const Framebuffer& screen) {
    const std::vector<uint8_t> bytes = encodePcx(framebufferToPcx(screen));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the test, so that a failure in writing buffered bytes shows too. A file that
    // could not be opened also ends here as false.
    return static_cast<bool>(out.flush());
}

} // namespace qvn
