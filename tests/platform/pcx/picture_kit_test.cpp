/*
 * Runs PictureKit against a Display held in memory and PCX files written for each test. A picture
 * starts as a Framebuffer or a PcxImage, is encoded to a file, goes through the kit, and is then
 * read back from display.graphics as indexes, palette and texts. The fixture gives a test its own
 * directory, display and kit, so no screen state passes from one test to the next. The full path
 * is display type, mode, palette out of the file, palette onto the display, then the picture; some
 * tests call pcxFileDisplay alone, which draws without the earlier steps.
 */
#include "platform/pcx/picture_kit.h"

#include "support/image_magick.h"
#include "platform/pcx/pcx_writer.h"
#include "platform/pgchart/chart_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qvn {
namespace {

class PictureKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("qvn-kit-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left; remove_all does not fail
        // when the directory is absent.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string file(const std::string& name) const { return (dir / name).string(); }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(file(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // The shell's order of calls; the first failing code, or 0.
    int show(const std::string& name) {
        // One buffer carries the palette between the two palette calls. It must have its full size
        // beforehand, because the kit refuses a shorter one with PcxErrorBufferSize instead of
        // growing it.
        std::vector<uint8_t> palette(PictureKit::PaletteBufferSize);
        if (int rc = kit.gxSetDisplay(PictureKit::DisplayVga640x480x16)) return rc;
        if (int rc = kit.gxSetMode(PictureKit::GraphicsModeFlag)) return rc;
        if (int rc = kit.pcxGetFilePalette(PictureKit::DisplayVga640x480x16, file(name), palette)) return rc;
        if (int rc = kit.pcxSetDisplayPalette(palette)) return rc;
        return kit.pcxFileDisplay(file(name), 0, 0, 0);
    }

    std::filesystem::path dir;
    Display display;
    // Must stay below display: members are built in the order they are declared, and the kit is
    // built from the display.
    PictureKit kit{display};
};

TEST_F(PictureKitTest, SelectsOnlyTheVgaDisplayAndItsModes) {
    EXPECT_EQ(kit.gxSetMode(PictureKit::GraphicsModeFlag), GxErrorMode); // no display type yet
    EXPECT_EQ(kit.gxSetDisplay(8), GxErrorDisplayType);
    EXPECT_EQ(kit.gxSetDisplay(PictureKit::DisplayVga640x480x16), 0);
    EXPECT_EQ(kit.gxSetMode(5), GxErrorMode);
    EXPECT_EQ(kit.gxSetMode(PictureKit::GraphicsModeFlag), 0);
    EXPECT_TRUE(display.inGraphics());
    EXPECT_EQ(kit.gxSetMode(PictureKit::TextModeFlag), 0);
    EXPECT_FALSE(display.inGraphics());
}

// The mode is left unset on purpose of the check: the missing file is reported by both calls even
// though graphics mode was not entered.
TEST_F(PictureKitTest, MissingFileIsReportedByPaletteAndDisplay) {
    std::vector<uint8_t> palette(PictureKit::PaletteBufferSize);
    ASSERT_EQ(kit.gxSetDisplay(PictureKit::DisplayVga640x480x16), 0);
    EXPECT_EQ(kit.pcxGetFilePalette(PictureKit::DisplayVga640x480x16, file("Main.pcx"), palette), PcxErrorFileOpen);
    EXPECT_EQ(kit.pcxFileDisplay(file("Main.pcx"), 0, 0, 0), PcxErrorFileOpen);
}

TEST_F(PictureKitTest, ShowsSixteenColourPictureWithItsPalette) {
    Framebuffer picture;
    // The sixteen colours all differ, from {0, 0, 255} at index 0 to {225, 45, 30} at index 15, so
    // an entry lost or put in the wrong place makes the palette comparison fail.
    for (size_t i = 0; i < 16; ++i) picture.palette[i] = {uint8_t(i * 15), uint8_t(i * 3), uint8_t(255 - i * 15)};
    for (int y = 0; y < Framebuffer::Height; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x) picture.setPixel(x, y, uint8_t((x / 3 + y / 5) % 16));
    ASSERT_TRUE(writePcxFile(file("Main.pcx"), picture));
    ASSERT_EQ(show("Main.pcx"), 0);
    EXPECT_EQ(display.graphics.pixels(), picture.pixels());
    EXPECT_EQ(display.graphics.palette, picture.palette);
}

// A picture's texts are pixels in the file: the kit finds them once shown, in place of
// the texts the screen had under it, and keeps the kit's own texts written afterwards.
TEST_F(PictureKitTest, APicturesTextsJoinTheScreensTextLayer) {
    Framebuffer picture;
    picture.clear(1);
    drawChartText(picture, 100, 200, "Press a key 1 - 9", 14);
    ASSERT_TRUE(writePcxFile(file("Main.pcx"), picture));
    ASSERT_EQ(kit.gxSetDisplay(PictureKit::DisplayVga640x480x16), 0);
    ASSERT_EQ(kit.gxSetMode(PictureKit::GraphicsModeFlag), 0);
    drawChartText(display.graphics, 10, 10, "covered by the picture", 15);
    ASSERT_EQ(kit.pcxFileDisplay(file("Main.pcx"), 0, 0, 0), 0);
    kit.drawText(40, 440, "Step 3 of 6: maximum output", 15);
    // The order counts in this comparison: the text found in the picture comes first, the one
    // drawn afterwards second. The two also differ in face, Chart8x8 against Text8x16.
    EXPECT_EQ(display.graphics.texts.texts(),
              (std::vector<ScreenText>{{100, 200, TextFace::Chart8x8, 14, "Press a key 1 - 9"},
                                       {40, 440, TextFace::Text8x16, 15, "Step 3 of 6: maximum output"}}));
}

// Makes a 40 x 10 picture with a 256-entry palette that uses exactly the given number of indexes,
// spread over the palette. This holds for 12 and 64, since 37 shares no factor with either and 400
// pixels are enough to reach each remainder. The argument must be from 1 to 256: zero would divide
// by zero, and above 256 the step 256 / colours becomes 0, leaving index 0 alone.
PcxImage indexedPicture(int colours) {
    PcxImage image;
    image.width = 40;
    image.height = 10;
    image.bitsPerPixel = 8;
    image.planes = 1;
    image.palette.resize(256);
    for (size_t i = 0; i < 256; ++i) image.palette[i] = {uint8_t(i), uint8_t(i / 2), uint8_t(255 - i)};
    // With 12 colours the step is 256 / 12 = 21, so pixel 1 gets 37 % 12 = 1, index 21. With 64
    // the step is 4, and pixel 1 gets 37 * 4 = 148.
    for (int i = 0; i < image.width * image.height; ++i)
        image.pixels.push_back(uint8_t(((i * 37) % colours) * (256 / colours)));
    return image;
}

// Twelve colours fit into the sixteen screen entries, but their indexes reach 11 * 21 = 231 and
// must be renumbered. Colours are therefore compared through both palettes, not index with index.
TEST_F(PictureKitTest, EightBitPictureWithFewColoursBringsThem) {
    const PcxImage picture = indexedPicture(12);
    writeFile("few.pcx", encodePcx(picture));
    ASSERT_EQ(show("few.pcx"), 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(display.graphics.palette[display.graphics.pixel(x, y)], picture.palette[picture.pixel(x, y)]);
}

// Sixty-four colours cannot fit into sixteen entries, so the file's palette is not taken over and
// the standard one stays. The expected index comes from nearestPaletteEntry itself; the choice
// that function makes is checked separately in the next test.
TEST_F(PictureKitTest, EightBitPictureWithManyColoursTakesNearestStandardColour) {
    const PcxImage picture = indexedPicture(64);
    writeFile("many.pcx", encodePcx(picture));
    ASSERT_EQ(show("many.pcx"), 0);
    EXPECT_EQ(display.graphics.palette, defaultVgaPalette());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(display.graphics.pixel(x, y), nearestPaletteEntry(defaultVgaPalette(), picture.palette[picture.pixel(x, y)]));
}

TEST_F(PictureKitTest, NearestEntryPrefersTheLowestIndexOnATie) {
    Palette palette{};
    palette[3] = {10, 10, 10};
    palette[5] = {30, 30, 30};
    // Level 20 is 10 away in each channel from both entry 3 and entry 5, and the lower index wins.
    // For black, entry 0 and the other unset entries match exactly, so 0 is returned.
    EXPECT_EQ(nearestPaletteEntry(palette, {20, 20, 20}), 3);
    EXPECT_EQ(nearestPaletteEntry(palette, {0, 0, 0}), 0);
    EXPECT_EQ(nearestPaletteEntry(palette, {29, 29, 29}), 5);
}

TEST_F(PictureKitTest, PlacesAndClipsAtTheGivenCorner) {
    PcxImage image;
    image.width = 4;
    image.height = 2;
    image.bitsPerPixel = 4;
    image.planes = 1;
    image.palette.assign(defaultVgaPalette().begin(), defaultVgaPalette().end());
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    writeFile("small.pcx", encodePcx(image));
    // At column 637 only three of the four columns fit, 637 to 639, so the values 4 and 8 are cut
    // off. The bottom right corner (639, 479) is the third pixel of the second row, 7.
    ASSERT_EQ(kit.pcxFileDisplay(file("small.pcx"), 637, 478, 0), 0);
    EXPECT_EQ(display.graphics.pixel(637, 478), 1);
    EXPECT_EQ(display.graphics.pixel(639, 479), 7);
    EXPECT_EQ(display.graphics.pixel(636, 478), 0);
}

TEST_F(PictureKitTest, RejectsBadBuffersAndPages) {
    ASSERT_TRUE(writePcxFile(file("p.pcx"), Framebuffer{}));
    std::vector<uint8_t> tooSmall(20);
    EXPECT_EQ(kit.pcxGetFilePalette(PictureKit::DisplayVga640x480x16, file("p.pcx"), tooSmall), PcxErrorBufferSize);
    // The buffer is still too short here, yet the answer is about the display type, so the type is
    // checked before the buffer.
    EXPECT_EQ(kit.pcxGetFilePalette(8, file("p.pcx"), tooSmall), GxErrorDisplayType);
    const std::vector<uint8_t> notAPalette = {3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(kit.pcxSetDisplayPalette(notAPalette), PcxErrorPaletteData);
    EXPECT_EQ(kit.pcxFileDisplay(file("p.pcx"), 0, 0, 1), PcxErrorPage);
}

TEST_F(PictureKitTest, CorruptFileIsAnErrorAndLeavesTheScreen) {
    std::vector<uint8_t> bytes = encodePcx(framebufferToPcx(Framebuffer{}));
    bytes.resize(bytes.size() / 2);
    writeFile("cut.pcx", bytes);
    display.graphics.setPixel(5, 5, 12);
    EXPECT_NE(show("cut.pcx"), 0);
    // show stops at its first failing code, which may come from reading the palette, so the
    // drawing call is also made directly.
    EXPECT_NE(kit.pcxFileDisplay(file("cut.pcx"), 0, 0, 0), 0);
    EXPECT_EQ(display.graphics.pixel(5, 5), 0); // the mode set cleared it, the picture drew nothing
}

// A picture made with ImageMagick from a PNG shows on our screen exactly as the PNG looks.
TEST_F(PictureKitTest, ImageMagickPictureShowsLikeItsPng) {
    if (!testing::haveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    // Sixteen distinct colours, so reducing the picture to 16 colours below need not merge or
    // change one.
    const std::vector<Rgb> colours = {{0, 0, 0},     {250, 250, 250}, {200, 30, 40},  {20, 60, 180},
                                      {240, 200, 0}, {0, 140, 70},    {120, 120, 120}, {90, 40, 10},
                                      {0, 200, 220}, {170, 0, 170},   {255, 128, 0},   {40, 40, 90},
                                      {180, 220, 140}, {60, 0, 0},    {220, 180, 200}, {10, 90, 90}};
    std::vector<Rgb> pixels;
    // Columns 40 pixels wide shift by three colours every 48 rows, and a disc of radius 150 adds
    // one more. The centre pixel (320, 240) gives 8 + 5 * 3 + 1 = 24, and 24 % 16 = 8, the colour
    // {0, 200, 220}.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            pixels.push_back(colours[(x / 40 + (y / 48) * 3 + ((x - 320) * (x - 320) + (y - 240) * (y - 240) < 150 * 150)) % 16]);
    testing::writePpm(dir / "source.ppm", 640, 480, pixels);
    ASSERT_TRUE(testing::runConvert({(dir / "source.ppm").string(), (dir / "source.png").string()}));
    ASSERT_TRUE(testing::runConvert({(dir / "source.png").string(), "-colors", "16", file("Magick.pcx")}));
    const std::vector<Rgb> png = testing::readRgbWithConvert(dir / "source.png", 640, 480);
    // Settles first that the PNG kept the source pixels, so that a difference found later comes
    // from the PCX or from showing it.
    ASSERT_EQ(png, pixels);
    ASSERT_EQ(show("Magick.pcx"), 0);
    const std::vector<Rgb> shown = testing::screenColours(display.graphics);
    size_t differing = 0;
    for (size_t i = 0; i < png.size(); ++i) differing += !(shown[i] == png[i]);
    EXPECT_EQ(differing, 0u);
}

} // namespace
} // namespace qvn
