// The screen's PNG files, read back by libpng: the chart screens and every golden
// picture decode to exactly the pixels of the golden images, whatever the filter and
// packing, and the file carries the 16-colour palette as 4-bit indexes.
#include "platform/video/png_writer.h"

#include "charts/chart_screen_check.h"
#include "charts/chart_sequence.h"
#include "platform/pcx/pcx_reader.h"
#include "support/case_name.h"
#include "support/png_pixels.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

const fs::path GoldenDir = fs::path(QVN_SOURCE_DIR) / "tests/charts/golden";

// Gives the golden picture as colours instead of indexes, so that it can be compared with a
// decoded PNG whatever order the palette has. EXPECT is used because ASSERT cannot stand in a
// function that returns a value; after a failed read the function goes on with what the image
// holds.
std::vector<Rgb> goldenPixels(const std::string& name) {
    PcxImage golden;
    EXPECT_EQ(readPcxFile((GoldenDir / (name + ".pcx")).string(), golden), PcxOk) << name;
    std::vector<Rgb> pixels;
    for (uint8_t index : golden.pixels) pixels.push_back(golden.palette.at(index));
    return pixels;
}

// Takes over the golden's indexes and as many palette entries as the framebuffer has, so the
// encoder starts from the same picture that goldenPixels turns into colours.
Framebuffer goldenFramebuffer(const std::string& name) {
    PcxImage golden;
    EXPECT_EQ(readPcxFile((GoldenDir / (name + ".pcx")).string(), golden), PcxOk) << name;
    Framebuffer fb;
    fb.pixels() = golden.pixels;
    for (size_t i = 0; i < fb.palette.size(); ++i) fb.palette[i] = golden.palette.at(i);
    return fb;
}

std::vector<std::string> goldenNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(GoldenDir))
        if (entry.path().extension() == ".pcx") names.push_back(entry.path().stem().string());
    // A directory iterator gives its entries in no set order; sorting makes every run go through
    // the pictures alike.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PngWriter, EveryGoldenPictureDecodesToItsOwnPixels) {
    const auto names = goldenNames();
    // Without a lower bound, a folder with no pictures would pass, as the loop would check
    // nothing.
    ASSERT_GE(names.size(), 6u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<Rgb> decoded = testing::decodedPngPixels(encodeFramebufferPng(goldenFramebuffer(name)));
        ASSERT_FALSE(decoded.empty());
        // Compared inside EXPECT_TRUE, so a mismatch does not print two whole pictures of pixels.
        EXPECT_TRUE(decoded == goldenPixels(name));
    }
}

// The golden names of the six screens, in their order.
const std::vector<std::string> SequenceGoldens = {"frequency_response", "third_harmonic", "maximum_output",
                                                  "spectral_noise",     "flutter_wow",    "dropout"};

// Unlike the test above, this one starts from the chart descriptions: the station draws each
// screen, the PNG goes through a file, and the result must match the golden of the same position
// in the list.
TEST(PngWriter, TheSixChartScreensAsDrawnDecodeToTheGoldenPixels) {
    test::ScopedStationDirectory dir;
    const std::vector<ChartDescription> screens = chartSequenceScreens();
    ASSERT_EQ(screens.size(), SequenceGoldens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        SCOPED_TRACE(SequenceGoldens[i]);
        auto station = test::stationWithChart(screens[i]);
        ASSERT_TRUE(writeFramebufferPng("chart.png", station->display().graphics));
        const std::string file = test::readFile("chart.png");
        EXPECT_TRUE(testing::decodedPngPixels(file) == goldenPixels(SequenceGoldens[i]));
    }
}

struct EncodingCase {
    const char* name;
    PngEncoding encoding;
};

class PngEncodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PngEncodings, DecodeToTheSamePixels) {
    // A screen with every colour, runs and single pixels, so each filter meets its neighbours.
    Framebuffer fb = goldenFramebuffer("frequency_response");
    // The top row runs 0, 1, ... 15, 0 and so on, and the last column runs 15 down to 0 and over
    // again. The column is drawn second, so the top right corner ends up as 15.
    for (int x = 0; x < Framebuffer::Width; ++x) fb.setPixel(x, 0, static_cast<uint8_t>(x % 16));
    for (int y = 0; y < Framebuffer::Height; ++y) fb.setPixel(Framebuffer::Width - 1, y, static_cast<uint8_t>(15 - y % 16));
    std::vector<Rgb> expected;
    for (uint8_t index : fb.pixels()) expected.push_back(fb.palette[index]);
    const std::vector<uint8_t> png = encodeFramebufferPng(fb, GetParam().encoding);
    EXPECT_TRUE(testing::decodedPngPixels(png) == expected);
}

using F = PngEncoding::Filter;
// Default takes the encoding's own settings. The others go through every named filter with levels
// from 1 to 12, the last level before the refused 13.
INSTANTIATE_TEST_SUITE_P(FiltersAndLevels, PngEncodings,
                         ::testing::Values(EncodingCase{"Default", {}}, EncodingCase{"NoFilterLevel12", {F::None, 12}},
                                           EncodingCase{"SubLevel1", {F::Sub, 1}}, EncodingCase{"UpLevel6", {F::Up, 6}},
                                           EncodingCase{"AverageLevel4", {F::Average, 4}},
                                           EncodingCase{"PaethLevel2", {F::Paeth, 2}},
                                           EncodingCase{"PaethLevel9", {F::Paeth, 9}}),
                         test::CaseName{});

// Level 13 is one above the highest used in the suite. The encoder answers with no bytes, and the
// file writer must then report failure without leaving an empty file.
TEST(PngWriter, ALevelOutOfRangeGivesNoFile) {
    test::ScopedStationDirectory dir;
    EXPECT_TRUE(encodeFramebufferPng(Framebuffer(), {PngEncoding::Filter::None, 13}).empty());
    EXPECT_FALSE(writeFramebufferPng("screen.png", Framebuffer(), {PngEncoding::Filter::None, 13}));
    EXPECT_FALSE(std::filesystem::exists("screen.png"));
}

TEST(PngWriter, HoldsTheSixteenColourPaletteAndFourBitIndexes) {
    Framebuffer fb = goldenFramebuffer("dropout");
    fb.palette[3] = Rgb{1, 2, 3};
    const std::vector<uint8_t> png = encodeFramebufferPng(fb);
    png_image image{};
    // libpng's simplified reader needs the version set and the rest of the structure zero before
    // it begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    EXPECT_EQ(image.colormap_entries, 16u);
    EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
    // Only the header is read and the read is never finished, so the reader's memory has to be
    // freed here.
    png_image_free(&image);
    // The signature takes 8 bytes, the header chunk's length and type 8, width and height 8 more:
    // the bit depth is byte 24 and the colour type byte 25.
    EXPECT_EQ(png.at(24), 4) << "bit depth";
    EXPECT_EQ(png.at(25), 3) << "indexed colour";
}

TEST(PngWriter, AFolderThatIsNotThereIsAFailure) {
    test::ScopedStationDirectory dir;
    EXPECT_FALSE(writeFramebufferPng("no-such-folder/screen.png", Framebuffer()));
}

} // namespace
} // namespace qvn
