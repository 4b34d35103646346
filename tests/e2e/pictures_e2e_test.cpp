// The real binary shows pictures made by other tools exactly as they look, and
// other tools read the pictures it installs exactly as it shows them.
#include "e2e/station_run.h"
#include "platform/pcx/pcx_reader.h"
#include "support/image_magick.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

constexpr int Width = 640, Height = 480;

// Sixteen colours far from the card's standard ones, in bands, blocks and a disc.
std::vector<Rgb> sixteenColourPicture() {
    const std::vector<Rgb> colours = {{3, 3, 3},      {251, 250, 249}, {201, 31, 41},   {21, 61, 181},
                                      {241, 201, 1},  {1, 141, 71},    {121, 122, 123}, {91, 41, 11},
                                      {1, 201, 221},  {171, 1, 171},   {255, 129, 1},   {41, 41, 91},
                                      {181, 221, 141}, {61, 1, 1},     {221, 181, 201}, {11, 91, 91}};
    std::vector<Rgb> pixels;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const bool disc = (x - 300) * (x - 300) + (y - 200) * (y - 200) < 120 * 120;
            pixels.push_back(colours[(x / 32 + (y / 40) * 5 + (disc ? 7 : 0) + ((x ^ y) % 97 == 0)) % 16]);
        }
    return pixels;
}

TEST(Pictures, MenuPictureWrittenByImageMagickIsShownPixelForPixel) {
    if (!testing::haveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    testing::writePpm("source.ppm", Width, Height, sixteenColourPicture());
    ASSERT_TRUE(testing::runConvert({"source.ppm", "source.png"}));
    fs::remove("Main.pcx");
    ASSERT_TRUE(testing::runConvert({"source.png", "-colors", "16", "Main.pcx"}));

    auto run = test::runStation(dir.path(), {"--display=headless", "--clock=virtual", "--dump=d", "--keys=7"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Rgb> png = testing::readRgbWithConvert("source.png", Width, Height);
    const std::vector<Rgb> shown = testing::readRgbWithConvert("d/0001.png", Width, Height);
    ASSERT_EQ(png.size(), size_t(Width) * Height);
    ASSERT_EQ(shown.size(), png.size());
    size_t differing = 0;
    for (size_t i = 0; i < png.size(); ++i) differing += !(shown[i] == png[i]);
    EXPECT_EQ(differing, 0u);
}

TEST(Pictures, InstalledPicturesReadInImageMagickAsTheStationShowsThem) {
    if (!testing::haveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    for (const char* name : {"Machine.PCX", "Main.pcx", "Waitms.pcx"}) {
        PcxImage image;
        ASSERT_EQ(readPcxFile(name, image), PcxOk) << name;
        std::vector<Rgb> ours;
        for (uint8_t index : image.pixels) ours.push_back(image.palette[index]);
        EXPECT_EQ(testing::readRgbWithConvert(name, Width, Height), ours) << name;
    }
}

} // namespace
} // namespace qvn
