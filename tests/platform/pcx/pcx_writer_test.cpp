#include "platform/pcx/pcx_writer.h"

#include "support/image_magick.h"
#include "platform/pcx/pcx_format.h"
#include "platform/pcx/pcx_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

// Every colour in stripes, blocks and single pixels, with a palette that is not the card's.
Framebuffer busyScreen() {
    Framebuffer screen;
    for (size_t i = 0; i < 16; ++i) screen.palette[i] = {uint8_t(i * 16 + 3), uint8_t(200 - i * 9), uint8_t(i * i)};
    for (int y = 0; y < Framebuffer::Height; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x)
            screen.setPixel(x, y, uint8_t(y < 240 ? (x / 40 + y / 60) : (x * 7 + y * 3) ^ (x / 5)));
    return screen;
}

TEST(PcxWriter, ScreenIsTheSixteenColourVgaFormat) {
    const std::vector<uint8_t> file = encodePcx(framebufferToPcx(busyScreen()));
    ASSERT_GT(file.size(), pcx::HeaderSize);
    EXPECT_EQ(file[pcx::OffManufacturer], pcx::Manufacturer);
    EXPECT_EQ(file[pcx::OffVersion], pcx::Version);
    EXPECT_EQ(file[pcx::OffEncoding], pcx::EncodingRle);
    EXPECT_EQ(file[pcx::OffBitsPerPixel], 1);
    EXPECT_EQ(file[pcx::OffPlanes], 4);
    EXPECT_EQ(pcx::readU16(&file[pcx::OffBytesPerLine]), 80);
    EXPECT_EQ(pcx::readU16(&file[pcx::OffXMax]), 639);
    EXPECT_EQ(pcx::readU16(&file[pcx::OffYMax]), 479);
    EXPECT_EQ(file[pcx::OffPalette16 + 3], 19); // red of entry 1
}

TEST(PcxWriter, RoundTripsTheScreen) {
    const Framebuffer screen = busyScreen();
    const auto dir = std::filesystem::temp_directory_path() / "qvn-pcx-writer";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "screen.pcx").string();
    ASSERT_TRUE(writePcxFile(path, screen));
    PcxImage image;
    ASSERT_EQ(readPcxFile(path, image), PcxOk);
    EXPECT_EQ(image.pixels, screen.pixels());
    EXPECT_EQ(image.palette, std::vector<Rgb>(screen.palette.begin(), screen.palette.end()));
}

TEST(PcxWriter, SolidScreenCompressesToRuns) {
    Framebuffer screen;
    screen.clear(9);
    // 480 lines x 4 planes x (one run of 63 and one of 17) pairs of bytes.
    EXPECT_EQ(encodePcx(framebufferToPcx(screen)).size(), pcx::HeaderSize + 480 * 4 * 4);
}

TEST(PcxWriter, WriteFailsInAMissingFolder) {
    EXPECT_FALSE(writePcxFile("/nonexistent-qvn-folder/x.pcx", Framebuffer{}));
}

TEST(PcxWriter, ImageMagickReadsOurFilesBackIdentically) {
    if (!testing::haveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    const Framebuffer screen = busyScreen();
    const auto dir = std::filesystem::temp_directory_path() / "qvn-pcx-writer";
    std::filesystem::create_directories(dir);
    const auto path = dir / "for-imagemagick.pcx";
    ASSERT_TRUE(writePcxFile(path.string(), screen));
    const std::vector<Rgb> seen = testing::readRgbWithConvert(path, Framebuffer::Width, Framebuffer::Height);
    ASSERT_FALSE(seen.empty()) << "convert could not read " << path;
    const std::vector<Rgb> expected = testing::screenColours(screen);
    size_t differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) differing += !(seen[i] == expected[i]);
    EXPECT_EQ(differing, 0u);
}

} // namespace
} // namespace qvn
