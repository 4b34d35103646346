/*
 * Prints a drawn chart screen through printChartScreen and checks what arrives: a PDF in a folder
 * when no CUPS server is used, a job on a queue when one is, or an error line when the print
 * cannot be made. The printer is set up first, by installing gxPrint.GXL or writing one by hand;
 * then a station is made, the chart drawn and the print started. Expected pixels are worked out
 * from the framebuffer before printing, because the print may change the screen. Library, prints
 * and extracted pictures are found by relative names, so the tests depend on the current
 * directory.
 */
#include "chart_screens/print_chart_screen.h"

#include "platform/pcx/palette_buffer.h"
#include "platform/print/printer_kit.h"
#include "support/cups_server_test.h"
#include "support/golden_pixels.h"
#include "support/shell_quote.h"
#include "support/pdf_tools.h"
#include "support/test_station.h"
#include "install/install_printer_library.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// A chart-like screen: a frame, curves and single pixels in every colour, and a
// palette of its own, so the print must go through the display's palette.
void drawChartScreen(Station& station) {
    station.pictureKit().gxSetDisplay(PictureKit::DisplayVga640x480x16);
    station.pictureKit().gxSetMode(PictureKit::GraphicsModeFlag);
    Framebuffer& fb = station.display().graphics;
    // Entry 0 keeps its value. Entry 1 becomes (17, 191, 53) and entry 15 becomes (255, 65, 27):
    // red just fits a byte, while blue wraps, 15 * 53 = 795 giving 27. Red differs in each of the
    // fifteen entries, so a mixed-up index shows as a wrong colour.
    for (size_t i = 1; i < 16; ++i) fb.palette[i] = {uint8_t(17 * i), uint8_t(200 - 9 * i), uint8_t((i * 53) % 256)};
    for (int x = 20; x < 620; ++x) {
        fb.setPixel(x, 20, 15);
        fb.setPixel(x, 459, 15);
        // A sawtooth between rows 192 and 288 in colours 1 to 14; colour 15 is left to the frame.
        fb.setPixel(x, 240 + (x % 97) - 48, uint8_t(1 + x % 14));
    }
    for (int y = 20; y < 460; ++y) {
        fb.setPixel(20, y, 15);
        fb.setPixel(619, y, 15);
    }
    // Scattered points drawn last, so they also break up the frame and the curve. Point 1 lands at
    // (239, 89). The positions repeat after 1920 points, and as 1920 is a multiple of 16 a
    // repeated point gets the same colour again.
    for (int i = 0; i < 2000; ++i) fb.setPixel((i * 7919) % 640, (i * 104729) % 480, uint8_t(i % 16));
}

// The screen through its palette in the palette's print form: dark on white paper.
std::vector<Rgb> throughPalette(const Framebuffer& fb) {
    // The palette takes the same way as in a print: written into a palette buffer, turned into its
    // paper form there, and read back as colours.
    std::vector<uint8_t> buffer(PictureKit::PaletteBufferSize);
    EXPECT_TRUE(writePaletteBuffer(fb.palette, buffer));
    EXPECT_TRUE(toPaperPalette(buffer));
    const std::vector<Rgb> paper = *readPaletteBuffer(buffer);
    std::vector<Rgb> colours;
    for (uint8_t index : fb.pixels()) colours.push_back(paper[index]);
    return colours;
}

// The order of a directory listing is unspecified, so callers count the files or use the first one
// only after checking that it is alone. A missing folder makes the iterator throw.
std::vector<fs::path> printsIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

// The printed picture as poppler sees it: 640 x 480 pixels of 1.08 points on a landscape A4
// page, nearly as high as its printable area and centred across it (read at six dots a pixel,
// 400 dpi: poppler smooths a picture it draws less than four times larger).
std::vector<Rgb> printedPicture(const fs::path& pdf) {
    // The left edge is at 36 + 38.88 = 74.88 points and the picture is 640 * 1.08 = 691.2 points
    // wide, which leaves about 75.8 points on the right of a page 841.89 points wide. A change to
    // the print's placement or scale has to be followed here.
    return testing::pdfPicturePixels(pdf, 36 + 54 * 0.72, 36 + 3 * 0.72, 640, 480, 1.08, 6);
}

// The picture a page holds, pixel for pixel, wherever the page has it.
std::vector<Rgb> pagePicture(const fs::path& pdf) {
    // pdfimages numbers its output from 000, so the first picture of the page is the one read. On
    // failure the result is empty, which cannot equal a full screen and so fails the caller's
    // comparison.
    if (std::system(("pdfimages -png " + test::shellQuote(pdf.string()) + " picture").c_str()) != 0) return {};
    const std::string png = test::readFile("picture-000.png");
    return test::decodedPngPixels({png.begin(), png.end()});
}

// What printChartScreen wrote to standard output, and the station left behind.
std::string printCapturingOutput(Station& station, std::string_view title = "Frequency response") {
    ::testing::internal::CaptureStdout();
    printChartScreen(station, title);
    return ::testing::internal::GetCapturedStdout();
}

// GoogleTest builds a new fixture object for each test, so the directory is set up before the test
// body runs and goes away after it.
class PrintChartScreenTest : public ::testing::Test {
protected:
    test::ScopedStationDirectory dir;
};

TEST_F(PrintChartScreenTest, WithoutCupsTheInstalledLibraryPrintsIntoTheFolder) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    test::ScopedNoCups noCups;
    ASSERT_EQ(installPrinterLibrary(dir.path()), std::vector<std::string>{"gxPrint.GXL"});
    auto station = test::makeTestStation();
    drawChartScreen(*station);
    // As printed: the notice of where the print went comes over the screen afterwards.
    const std::vector<Rgb> printed = throughPalette(station->display().graphics);
    EXPECT_EQ(printCapturingOutput(*station), "");
    EXPECT_TRUE(station->display().inGraphics()) << "the chart stays on the screen";
    const std::vector<fs::path> prints = printsIn("prints");
    // This must stop the test, as the lines below use the first entry.
    ASSERT_EQ(prints.size(), 1u);
    // The title becomes part of the file name with its blank turned into an underscore; whatever
    // comes before it is left open here.
    EXPECT_NE(prints[0].filename().string().find("_Frequency_response.pdf"), std::string::npos);
    EXPECT_EQ(testing::pdfInfoField(prints[0], "Pages"), "1");
    EXPECT_EQ(printedPicture(prints[0]), printed);
}

TEST_F(PrintChartScreenTest, EveryPrintIsAFileOfItsOwn) {
    test::ScopedNoCups noCups;
    installPrinterLibrary(dir.path());
    auto station = test::makeTestStation();
    drawChartScreen(*station);
    // The same title is used three times, so a name made from the title alone would overwrite the
    // earlier print and leave fewer than three files.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(printCapturingOutput(*station), "");
    EXPECT_EQ(printsIn("prints").size(), 3u);
}

struct FailingPrint {
    const char* name;
    const char* library; // nullptr: no library file
    // Ends with its own newline, because the test appends the key prompt directly to it.
    const char* line;
};

class PrintChartScreenFailure : public PrintChartScreenTest, public ::testing::WithParamInterface<FailingPrint> {};

TEST_P(PrintChartScreenFailure, GoesToTextModeAndPrintsTheFailingCall) {
    test::ScopedNoCups noCups;
    if (GetParam().library) test::writeFile("gxPrint.GXL", GetParam().library);
    // One key, just enough to answer the prompt; the empty key queue below shows that it was
    // waited for.
    auto station = test::makeTestStation({.keys = " "});
    drawChartScreen(*station);
    EXPECT_EQ(printCapturingOutput(*station), std::string(GetParam().line) + "Press a key to go on\n");
    EXPECT_TRUE(station->keys().empty()) << "the line stays until a key";
    EXPECT_FALSE(station->display().inGraphics());
    // The screen text is searched for the first 20 characters, which leaves out the newline. That
    // is all of "Error: gxOpenLib -20", but only "Error: prPrinterRead" of the longer lines; the
    // captured output has already checked the number.
    EXPECT_NE(test::screenText(*station).find(std::string(GetParam().line).substr(0, 20)), std::string::npos);
}

// The cases follow the order of the calls: opening the library, loading its driver, asking whether
// the printer is ready. Each later case needs a library file good enough to pass the earlier
// calls. The last one names the library file itself as the print folder, a path that exists but is
// no directory.
INSTANTIATE_TEST_SUITE_P(
    Calls, PrintChartScreenFailure,
    ::testing::Values(FailingPrint{"libraryMissing", nullptr, "Error: gxOpenLib -20\n"},
                      FailingPrint{"libraryUnreadable", "HPDSKCVH.PRD cups\n", "Error: gxOpenLib -21\n"},
                      FailingPrint{"driverMissing", "gxPrint library 1\ndriver EPSON.PRD folder:prints\n",
                                   "Error: prLibDriver -23\n"},
                      FailingPrint{"noCupsServer", "gxPrint library 1\ndriver HPDSKCVH.PRD cups\n",
                                   "Error: prPrinterReady -26\n"},
                      FailingPrint{"folderIsAFile", "gxPrint library 1\ndriver HPDSKCVH.PRD folder:gxPrint.GXL\n",
                                   "Error: prPrinterReady -29\n"}), test::CaseName{});

class PrintChartScreenCupsTest : public test::CupsServerTest {
protected:
    test::ScopedStationDirectory dir;
};

TEST_F(PrintChartScreenCupsTest, InstalledLibraryPrintsOneJobToTheDefaultDestination) {
    if (!testing::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_TRUE(server->addPdfQueue("Charts", true));
    installPrinterLibrary(dir.path());
    auto station = test::makeTestStation();
    drawChartScreen(*station);
    const std::vector<Rgb> printed = throughPalette(station->display().graphics);
    EXPECT_EQ(printCapturingOutput(*station), "");
    ASSERT_EQ(server->completedJobs("Charts"), 1);
    EXPECT_EQ(server->jobTitles("Charts"), std::vector<std::string>{"Frequency response"});
    const fs::path pdf = server->outputFile("Charts");
    EXPECT_EQ(testing::pdfInfoField(pdf, "Pages"), "1");
    // The queue's filters put the landscape page on its paper as they see fit: the picture itself is read.
    EXPECT_EQ(pagePicture(pdf), printed);
    // With a CUPS destination nothing may be written to the folder used without one.
    EXPECT_FALSE(fs::exists("prints"));
}

TEST_F(PrintChartScreenCupsTest, PrinterOptionChoosesTheQueue) {
    ASSERT_TRUE(server->addPdfQueue("Charts", true));
    // Both queues can print. If the setting were ignored, the job would go to the default queue
    // and be counted there.
    ASSERT_TRUE(server->addPdfQueue("Upstairs"));
    installPrinterLibrary(dir.path());
    test::TestStationSetup setup;
    setup.settings.printer = "Upstairs";
    auto station = test::makeTestStation(std::move(setup));
    drawChartScreen(*station);
    EXPECT_EQ(printCapturingOutput(*station), "");
    EXPECT_EQ(server->completedJobs("Upstairs"), 1);
    EXPECT_EQ(server->completedJobs("Charts"), 0);
}

TEST_F(PrintChartScreenCupsTest, StoppedOrRejectingQueueIsNotReady) {
    ASSERT_TRUE(server->addPdfQueue("Stopped"));
    ASSERT_TRUE(server->addPdfQueue("Rejecting"));
    ASSERT_TRUE(server->stopQueue("Stopped"));
    ASSERT_TRUE(server->rejectJobsOf("Rejecting"));
    for (const auto& [queue, line] : {std::pair{"Stopped", "Error: prPrinterReady -27\n"},
                                      std::pair{"Rejecting", "Error: prPrinterReady -28\n"}}) {
        // The library file is rewritten in each round and names its queue after "cups:", so
        // neither queue has to be the default.
        test::writeFile("gxPrint.GXL", std::string("gxPrint library 1\ndriver HPDSKCVH.PRD cups:") + queue + "\n");
        auto station = test::makeTestStation({.keys = " "});
        drawChartScreen(*station);
        EXPECT_EQ(printCapturingOutput(*station), std::string(line) + "Press a key to go on\n") << queue;
        EXPECT_FALSE(station->display().inGraphics());
    }
    // A stopped CUPS queue can still accept jobs and hold them, so the error line alone would not
    // show that nothing was sent.
    EXPECT_TRUE(server->jobTitles("Stopped").empty());
    EXPECT_TRUE(server->jobTitles("Rejecting").empty());
}

} // namespace
} // namespace qvn
