#include "platform/pcx/pcx_reader.h"

#include "platform/pcx/pcx_format.h"
#include "platform/pcx/pcx_writer.h"
#include "support/case_name.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace qvn {
namespace {

PcxImage patternImage(int width, int height, int bitsPerPixel, int planes) {
    PcxImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bitsPerPixel;
    image.planes = planes;
    const int colours = 1 << (bitsPerPixel * planes);
    image.palette.resize(colours == 256 ? 256 : 16);
    for (size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13 + 5)};
    if (colours == 2) image.palette.resize(2);
    image.pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            // Long runs on the left, busy noise on the right: both RLE paths.
            image.pixels[size_t(y) * width + x] = uint8_t((x < width / 2 ? y / 3 : (x * 31 + y * 17) ^ (x >> 2)) % colours);
    return image;
}

struct Layout {
    const char* name;
    int width, height, bitsPerPixel, planes, bytesPerLine;
};

class PcxRoundTrip : public ::testing::TestWithParam<Layout> {};

TEST_P(PcxRoundTrip, DecodesWhatTheWriterEncoded) {
    const Layout l = GetParam();
    const PcxImage original = patternImage(l.width, l.height, l.bitsPerPixel, l.planes);
    PcxImage decoded;
    ASSERT_EQ(decodePcx(encodePcx(original, l.bytesPerLine), decoded), PcxOk);
    EXPECT_EQ(decoded.width, l.width);
    EXPECT_EQ(decoded.height, l.height);
    EXPECT_EQ(decoded.bitsPerPixel, l.bitsPerPixel);
    EXPECT_EQ(decoded.planes, l.planes);
    EXPECT_EQ(decoded.pixels, original.pixels);
    EXPECT_EQ(decoded.palette, original.palette);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PcxRoundTrip,
                         ::testing::Values(Layout{"vga16", 640, 480, 1, 4, 0}, Layout{"packed16", 321, 7, 4, 1, 0},
                                           Layout{"indexed256", 300, 20, 8, 1, 0},
                                           Layout{"mono", 17, 5, 1, 1, 0},
                                           Layout{"vga16OddLine", 13, 9, 1, 4, 3},
                                           Layout{"indexed256OddLine", 9, 4, 8, 1, 9},
                                           Layout{"packed16OddLine", 9, 3, 4, 1, 5},
                                           Layout{"paddedLine", 10, 3, 8, 1, 16}), test::CaseName{});

std::vector<uint8_t> header(int bitsPerPixel, int planes, int width, int height, int bytesPerLine) {
    std::vector<uint8_t> h(pcx::HeaderSize, 0);
    h[pcx::OffManufacturer] = pcx::Manufacturer;
    h[pcx::OffVersion] = pcx::Version;
    h[pcx::OffEncoding] = pcx::EncodingRle;
    h[pcx::OffBitsPerPixel] = uint8_t(bitsPerPixel);
    pcx::writeU16(&h[pcx::OffXMax], unsigned(width - 1));
    pcx::writeU16(&h[pcx::OffYMax], unsigned(height - 1));
    h[pcx::OffPlanes] = uint8_t(planes);
    pcx::writeU16(&h[pcx::OffBytesPerLine], unsigned(bytesPerLine));
    return h;
}

TEST(PcxReader, AcceptsRunsThatCrossLineEnds) {
    std::vector<uint8_t> file = header(8, 1, 3, 2, 3);
    file.insert(file.end(), {0xC5, 0x09, 0x04}); // five 9s across both lines, then one 4
    file.push_back(pcx::PaletteMarker);
    file.resize(file.size() + 768, 0);
    PcxImage image;
    ASSERT_EQ(decodePcx(file, image), PcxOk);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{9, 9, 9, 9, 9, 4}));
}

TEST(PcxReader, VersionThreeFilesUseTheStandardColours) {
    std::vector<uint8_t> file = header(4, 1, 2, 1, 2);
    file[pcx::OffVersion] = pcx::VersionNoPalette;
    file.insert(file.end(), {0x1F, 0x00});
    PcxImage image;
    ASSERT_EQ(decodePcx(file, image), PcxOk);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{1, 15}));
    EXPECT_EQ(image.palette, std::vector<Rgb>(defaultVgaPalette().begin(), defaultVgaPalette().end()));
}

struct Broken {
    const char* name;
    std::vector<uint8_t> bytes;
    int code;
};

std::vector<Broken> brokenFiles() {
    const std::vector<uint8_t> good = encodePcx(patternImage(64, 8, 1, 4));
    const std::vector<uint8_t> good256 = encodePcx(patternImage(64, 8, 8, 1));
    auto with = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    auto cut = [](std::vector<uint8_t> bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    std::vector<uint8_t> endsInRunMarker = header(4, 1, 8, 1, 4);
    endsInRunMarker.push_back(0xC4);
    std::vector<uint8_t> huge = header(8, 1, 8192, 8192, 8192);
    std::vector<uint8_t> claimsMuch = header(1, 4, 4096, 4096, 512);
    claimsMuch.insert(claimsMuch.end(), {0xFF, 0x00});
    return {
        {"empty", {}, PcxErrorTruncated},
        {"shortHeader", cut(good, 60), PcxErrorTruncated},
        {"notPcx", with(good, pcx::OffManufacturer, 0x89), PcxErrorNotPcx},
        {"unknownEncoding", with(good, pcx::OffEncoding, 7), PcxErrorNotPcx},
        {"xMaxBelowXMin", with(good, pcx::OffXMin, 200), PcxErrorNotPcx},
        {"lineTooShort", with(good, pcx::OffBytesPerLine, 2), PcxErrorNotPcx},
        {"twentyFourBit", with(good256, pcx::OffPlanes, 3), PcxErrorUnsupported},
        {"twoBitPixels", with(good, pcx::OffBitsPerPixel, 2), PcxErrorUnsupported},
        {"noPlanes", with(good, pcx::OffPlanes, 0), PcxErrorUnsupported},
        {"dataCutShort", cut(good, good.size() - 10), PcxErrorTruncated},
        {"headerOnly", cut(good, pcx::HeaderSize), PcxErrorTruncated},
        {"runMarkerAtEnd", endsInRunMarker, PcxErrorTruncated},
        {"tooLarge", huge, PcxErrorTooLarge},
        {"claimsMoreThanDataHolds", claimsMuch, PcxErrorTruncated},
        {"paletteMarkerMissing", with(good256, good256.size() - 769, 0x00), PcxErrorNoPalette},
        {"paletteCutOff", cut(good256, good256.size() - 1), PcxErrorNoPalette},
    };
}

class PcxBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(PcxBroken, IsAnErrorCode) {
    PcxImage image;
    image.width = 99; // untouched on failure
    EXPECT_EQ(decodePcx(GetParam().bytes, image), GetParam().code);
    EXPECT_EQ(image.width, 99);
}

INSTANTIATE_TEST_SUITE_P(Files, PcxBroken, ::testing::ValuesIn(brokenFiles()), test::CaseName{});

TEST(PcxReader, MissingFileIsAnOpenError) {
    PcxImage image;
    EXPECT_EQ(readPcxFile((std::filesystem::temp_directory_path() / "qvn-no-such.pcx").string(), image),
              PcxErrorFileOpen);
}

// A picture in the station directory swapped for a FIFO or a link to /dev/zero neither holds the start up nor fills the memory.
TEST(PcxReader, AFifoOrALinkToADeviceIsAnOpenErrorAtOnce) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(::mkfifo("Machine.PCX", 0644), 0);
    std::filesystem::create_symlink("/dev/zero", "Main.pcx");
    PcxImage image;
    EXPECT_EQ(readPcxFile("Machine.PCX", image), PcxErrorFileOpen);
    EXPECT_EQ(readPcxFile("Main.pcx", image), PcxErrorFileOpen);
}

} // namespace
} // namespace qvn
