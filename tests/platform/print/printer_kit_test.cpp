/*
 * Takes PrinterKit from opening a driver library to a finished PDF in a folder. The order is a
 * driver, the settings and palette, command 0 to begin a page, the picture, then command 1 to end
 * it; the tests either run that whole order and read the page back with poppler, or leave out or
 * spoil one step and expect its code. The fixture shares one screen, one palette and the palette's
 * encoded buffer, and the buffer must be written again whenever the palette changes.
 */
#include "platform/print/printer_kit.h"

#include "platform/pcx/palette_buffer.h"
#include "platform/pcx/picture_kit.h"
#include "platform/print/print_codes.h"
#include "support/pdf_tools.h"
#include "support/scratch_directory.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

const PrinterDriver ToFolder{"HPDSKCVH.PRD", {PrintDestination::Kind::Folder, "prints"}};

class PrinterKitTest : public ::testing::Test {
protected:
    PrinterKitTest() {
        // The left half is index 0 and the right half runs through the sixteen indexes diagonally.
        // Index 0 keeps the black of an empty Palette, which the black and intensity tests rely
        // on. Pixel (330, 0) has index 330 % 16 = 10, the colour {160, 110, 245}.
        for (int y = 0; y < Framebuffer::Height; ++y)
            for (int x = 0; x < Framebuffer::Width; ++x) screen.setPixel(x, y, uint8_t(x < 320 ? 0 : (x + y) % 16));
        for (size_t i = 1; i < 16; ++i) palette[i] = {uint8_t(i * 16), uint8_t(100 + i), uint8_t(255 - i)};
        writePaletteBuffer(palette, paletteBuffer);
    }

    // The station's settings; a test changes one before calling.
    int printPage(PrinterKit& kit, int orientation = 0, int black = 1, int intensity = 0) {
        // The braces make these calls run from left to right, and all of them run before the loop
        // looks at the first code. A failing setting therefore does not hold back the later calls;
        // it only decides what is returned. The driver comes first because the port, ready and
        // command calls fail without one.
        for (int rc : {kit.prSetDriver(ToFolder), kit.prSetPort(0), kit.prPrinterReady(), kit.prSetUnits(1),
                       kit.prSetSize(500, 500), kit.prSetLocation(0, 0), kit.prSetOrientation(orientation),
                       kit.prSetBlack(black), kit.prSetIntensity(intensity),
                       kit.prSetPalette(PictureKit::PaletteTypeVga, paletteBuffer), kit.prSendCommand(0)})
            if (rc != PrOk) return rc;
        // Corners are inclusive, so 639 and 479 take in the whole screen. The call is outside the
        // list above because it must not run when an earlier step failed.
        if (int rc = kit.prDisplayPrint(0, 0, 639, 479, 0); rc != PrOk) return rc;
        return kit.prSendCommand(1);
    }

    fs::path onlyPrint() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator("prints")) files.push_back(entry.path());
        // EXPECT and not ASSERT, as a fatal assertion can only be used in a function returning
        // void. The test goes on after a failure, hence the empty path when there is no file.
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files[0];
    }

    // The printed picture as poppler sees it: 640 x 480 pixels 5 inches wide, half an inch in.
    std::vector<Rgb> printedPixels() const {
        // A size of 500 in unit 1 comes out 360 points wide, so that unit is a hundredth of an
        // inch. Location 0, 0 lies 36 points in from the paper's edge, and 480 pixels at the same
        // scale take 270 points of the height.
        return testing::pdfPicturePixels(onlyPrint(), 36, 36, 640, 480, 360.0 / 640);
    }

    test::ScopedStationDirectory dir;
    Framebuffer screen;
    Palette palette{};
    // Braces would be read as a list of byte values, and plain parentheses are not allowed in a
    // member's initialiser.
    std::vector<uint8_t> paletteBuffer = std::vector<uint8_t>(PictureKit::PaletteBufferSize);
};

TEST_F(PrinterKitTest, OpensOnlyALibraryOfTheTypeAsked) {
    PrinterKit kit(screen, {});
    PrinterLibrary header;
    EXPECT_EQ(kit.gxOpenLib(1, "gxPrint.GXL", header), PrErrorLibraryOpen);
    fs::create_directory("gxPrint.GXL");
    EXPECT_EQ(kit.gxOpenLib(1, "gxPrint.GXL", header), PrErrorLibraryOpen) << "a folder is no library";
    fs::remove("gxPrint.GXL");
    test::writeFile("gxPrint.GXL", "gxPrint library 1\ndriver HPDSKCVH.PRD folder:prints\n");
    // The same file opens with type 1 just below, so it is only the type asked for that is
    // refused.
    EXPECT_EQ(kit.gxOpenLib(2, "gxPrint.GXL", header), PrErrorLibraryType);
    ASSERT_EQ(kit.gxOpenLib(1, "gxPrint.GXL", header), PrOk);
    PrinterDriver driver;
    EXPECT_EQ(kit.prLibDriver(header, "EPSON.PRD", driver), PrErrorDriverMissing);
    ASSERT_EQ(kit.prLibDriver(header, "HPDSKCVH.PRD", driver), PrOk);
    EXPECT_EQ(driver.destination, ToFolder.destination);
    // The second line lacks the word driver, which is enough to make the whole library unreadable.
    test::writeFile("gxPrint.GXL", "gxPrint library 1\nHPDSKCVH.PRD folder:prints\n");
    EXPECT_EQ(kit.gxOpenLib(1, "gxPrint.GXL", header), PrErrorLibraryFormat);
}

TEST_F(PrinterKitTest, PrinterCallsNeedADriverFirst) {
    PrinterKit kit(screen, {});
    EXPECT_EQ(kit.prSetPort(0), PrErrorNoDriver);
    EXPECT_EQ(kit.prPrinterReady(), PrErrorNoDriver);
    EXPECT_EQ(kit.prSendCommand(0), PrErrorNoDriver);
    EXPECT_EQ(kit.prDisplayPrint(0, 0, 639, 479, 0), PrErrorNoDriver);
}

TEST_F(PrinterKitTest, PictureOnlyInsideABegunPage) {
    PrinterKit kit(screen, {});
    // With a driver set, the calls below get past PrErrorNoDriver and fail for want of a begun
    // page, or for a command that does not exist.
    ASSERT_EQ(kit.prSetDriver(ToFolder), PrOk);
    EXPECT_EQ(kit.prSendCommand(1), PrErrorCommand) << "no page to end";
    EXPECT_EQ(kit.prSendCommand(2), PrErrorCommand);
    EXPECT_EQ(kit.prDisplayPrint(0, 0, 639, 479, 0), PrErrorCommand);
    EXPECT_FALSE(fs::exists("prints"));
}

// One setter call with a value out of range. The lambdas capture nothing, so they convert to the
// plain function pointer.
struct SettingCase {
    const char* name;
    int (*call)(PrinterKit&);
};

class PrinterKitSettings : public PrinterKitTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(PrinterKitSettings, OutOfRangeIsRefused) {
    PrinterKit kit(screen, {});
    // No driver has been set, and still the answer is PrErrorSetting: these settings are checked
    // without one.
    EXPECT_EQ(GetParam().call(kit), PrErrorSetting);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PrinterKitSettings,
    ::testing::Values(SettingCase{"unitCode3", [](PrinterKit& k) { return k.prSetUnits(3); }},
                      SettingCase{"unitNegative", [](PrinterKit& k) { return k.prSetUnits(-1); }},
                      SettingCase{"sizeZero", [](PrinterKit& k) { return k.prSetSize(0, 500); }},
                      SettingCase{"locationNegative", [](PrinterKit& k) { return k.prSetLocation(0, -1); }},
                      SettingCase{"orientation2", [](PrinterKit& k) { return k.prSetOrientation(2); }},
                      SettingCase{"black2", [](PrinterKit& k) { return k.prSetBlack(2); }},
                      SettingCase{"intensity101", [](PrinterKit& k) { return k.prSetIntensity(101); }}), test::CaseName{});

TEST_F(PrinterKitTest, PaletteMustBeOfTheVgaTypeAndInTheBufferForm) {
    PrinterKit kit(screen, {});
    EXPECT_EQ(kit.prSetPalette(0, paletteBuffer), PrErrorPalette);
    std::vector<uint8_t> broken = paletteBuffer;
    broken[0] = 15;
    EXPECT_EQ(kit.prSetPalette(PictureKit::PaletteTypeVga, broken), PrErrorPalette);
    // The palette type is what counts, not the display: the type of the 256-colour VGA display is
    // accepted along with a sixteen-colour buffer.
    EXPECT_EQ(kit.prSetPalette(PictureKit::gxDisplayPaletteType(PictureKit::DisplayVga320x200x256), paletteBuffer),
              PrOk);
}

TEST_F(PrinterKitTest, PrintsTheScreenThroughThePaletteAsOnePortraitPage) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    PrinterKit kit(screen, {"Maximum output", 0, ""});
    ASSERT_EQ(printPage(kit), PrOk);
    EXPECT_EQ(testing::pdfInfoField(onlyPrint(), "Pages"), "1");
    EXPECT_EQ(testing::pdfInfoField(onlyPrint(), "Title"), "Maximum output");
    EXPECT_EQ(testing::pdfInfoField(onlyPrint(), "Page size").substr(0, 16), "595.276 x 841.89");
    const std::vector<Rgb> seen = printedPixels();
    ASSERT_EQ(seen.size(), screen.pixels().size());
    size_t differing = 0;
    // The screen holds indexes and the page holds colours, so each index is looked up in the
    // palette before it is compared.
    for (size_t i = 0; i < seen.size(); ++i) differing += !(seen[i] == palette[screen.pixels()[i]]);
    EXPECT_EQ(differing, 0u);
}

TEST_F(PrinterKitTest, LandscapeTurnsThePageAndBlackZeroSavesInk) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    PrinterKit kit(screen, {});
    ASSERT_EQ(printPage(kit, 1, 0), PrOk);
    EXPECT_EQ(testing::pdfInfoField(onlyPrint(), "Page size").substr(0, 16), "841.89 x 595.276");
    const std::vector<Rgb> seen = printedPixels();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], (Rgb{255, 255, 255})) << "palette black on paper white";
    // Position 330 is in the first row, at index 10; black 0 changes the palette's black but
    // leaves this colour as it is.
    EXPECT_EQ(seen[330], palette[screen.pixel(330, 0)]);
}

TEST_F(PrinterKitTest, IntensityLightensOrDarkens) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    palette[0] = {100, 100, 100};
    // The constructor encoded the palette before entry 0 was changed, and the kit sees only the
    // buffer.
    writePaletteBuffer(palette, paletteBuffer);
    PrinterKit lighter(screen, {});
    ASSERT_EQ(printPage(lighter, 0, 1, 50), PrOk);
    // Half of the way from 100 to 255 is 177.5, which comes out as 177; at -50 below, half of 100
    // is left, 50.
    EXPECT_EQ(printedPixels()[0], (Rgb{177, 177, 177}));
    // onlyPrint expects exactly one file, so the first print must go before the second is made.
    fs::remove_all("prints");
    PrinterKit darker(screen, {});
    ASSERT_EQ(printPage(darker, 0, 1, -50), PrOk);
    EXPECT_EQ(printedPixels()[0], (Rgb{50, 50, 50}));
}

TEST_F(PrinterKitTest, RectangleMustLieOnTheDisplayPage) {
    PrinterKit kit(screen, {});
    ASSERT_EQ(kit.prSetDriver(ToFolder), PrOk);
    // The page has to be begun, or the calls below would return PrErrorCommand before their
    // rectangles mattered. Column 640 is one past the last, and 9 lies left of 10.
    ASSERT_EQ(kit.prSendCommand(0), PrOk);
    EXPECT_EQ(kit.prDisplayPrint(0, 0, 640, 479, 0), PrErrorRectangle);
    EXPECT_EQ(kit.prDisplayPrint(10, 0, 9, 479, 0), PrErrorRectangle);
    EXPECT_EQ(kit.prDisplayPrint(0, 0, 639, 479, 1), PrErrorRectangle);
}

TEST_F(PrinterKitTest, PictureBeyondThePaperIsRefused) {
    PrinterKit kit(screen, {});
    // Each value is accepted by itself. Only the picture call adds them up: 400 + 500 hundredths
    // of an inch is 648 points, more than the 595.28 of the paper's width before any margin.
    for (int rc : {kit.prSetDriver(ToFolder), kit.prSetUnits(1), kit.prSetSize(500, 500), kit.prSetLocation(400, 0),
                   kit.prSetPalette(PictureKit::PaletteTypeVga, paletteBuffer), kit.prSendCommand(0)})
        ASSERT_EQ(rc, PrOk);
    EXPECT_EQ(kit.prDisplayPrint(0, 0, 639, 479, 0), PrErrorSetting);
}

TEST_F(PrinterKitTest, PrinterOptionReplacesTheDriversDestination) {
    // The third field names a destination in the form a library file uses, and it wins over the
    // one in ToFolder.
    PrinterKit kit(screen, {"t", 0, "folder:elsewhere"});
    ASSERT_EQ(printPage(kit), PrOk);
    EXPECT_FALSE(fs::exists("prints"));
    EXPECT_EQ(std::distance(fs::directory_iterator("elsewhere"), fs::directory_iterator()), 1);
}

} // namespace
} // namespace qvn
