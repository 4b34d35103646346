/*
 * Draws charts from the working files and checks the resulting screens. A chart's title decides
 * whether the single-test files or the automatic test's files are read, and the drawing, the
 * verdict and the file names all follow that choice. Finished screens are compared with golden
 * images by palette index, or at single places with the glyphs of the 8x8 font. The checks return
 * assertion results that say which pixel is wrong, so callers wrap them in EXPECT_TRUE.
 */
#include "charts/chart_screen_check.h"

#include "measurement/roll_test_reading.h"
#include "measurement/working_test_reader.h"
#include "verdict/working_verdict.h"

#include "charts/chart_fixtures.h"
#include "charts/draw_comparison_chart.h"
#include "platform/font/psf_font.h"
#include "platform/pcx/pcx_reader.h"
#include "platform/pcx/pcx_writer.h"
#include "platform/video/png_writer.h"
#include "support/test_station.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace qvn::test {

namespace {

// Built from the source directory, since the tests run with a different current directory.
std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(QVN_SOURCE_DIR) / "tests/charts/golden" / (name + ".pcx");
}

void writeLookingCopy(const Framebuffer& fb, const std::string& name) {
    if (const char* dir = std::getenv("QVN_CHART_PNG_DIR")) {
        std::filesystem::create_directories(dir);
        writeFramebufferPng((std::filesystem::path(dir) / (name + ".png")).string(), fb);
    }
}

} // namespace

namespace {

// The only mark of a single-test view used here. A changed title prefix would silently switch the
// functions below to the automatic test's files.
bool singleView(const ChartDescription& chart) { return chart.sources.title.starts_with("Selected "); }

} // namespace

RollFiles filesOf(const ChartDescription& chart, Roll roll) {
    const TestFileNames names = singleView(chart) ? singleTestFileNames(chart.measurement) : AutomaticTestFiles;
    const RollFileNames& of = roll == Roll::Master ? names.master : names.test;
    // Curves and values are kept per measurement, the header once per roll.
    const auto k = static_cast<size_t>(chart.measurement);
    return {of.curves[k], of.values[k], of.header};
}

RollTest workingTestOf(const ChartDescription& chart) {
    const auto test = singleView(chart) ? readWorkingSingleTestForScreens(".", chart.measurement) : readWorkingTestForScreens(".");
    // This returns a value and cannot use ASSERT, so it throws; GoogleTest reports the exception
    // as a failure of the running test.
    if (!test) throw std::runtime_error("no test results in the working files");
    return *test;
}

MeasurementVerdict workingVerdictOf(const ChartDescription& chart) {
    return judgeWorkingTest(workingTestOf(chart), ".").of(chart.measurement);
}

void drawFromWorkingFiles(Station& station, const ChartDescription& chart, const MeasurementVerdict* verdict) {
    drawComparisonChart(station.display(), station.chartPoints(), chart, workingTestOf(chart), verdict);
}

std::unique_ptr<Station> stationWithChart(const ChartDescription& chart) {
    writeChartFixtures();
    auto station = makeTestStation();
    drawFromWorkingFiles(*station, chart);
    return station;
}

::testing::AssertionResult matchesGolden(const Framebuffer& fb, const std::string& name,
                                         const std::vector<PixelBox>& mayDiffer) {
    // Written before any check, so a screen that fails the comparison can still be looked at.
    writeLookingCopy(fb, name);
    const std::filesystem::path golden = goldenPath(name);
    const char* update = std::getenv("QVN_UPDATE_GOLDEN");
    // Just the value "1" asks for an update; with anything else the image is compared as usual.
    const bool updating = update && std::string(update) == "1";
    if (const char* ci = std::getenv("CI"); updating && ci && std::string(ci) == "true")
        return ::testing::AssertionFailure() << "QVN_UPDATE_GOLDEN is refused under CI=true; to change " << golden
                                             << " on purpose, run scripts/update-golden outside CI and review the change";
    // When some pixels are excluded the golden image is not rewritten, and the ordinary comparison
    // below runs even during an update.
    if (updating && mayDiffer.empty()) {
        // An update is never a pass: the rewritten image must show up as a change to review.
        std::filesystem::create_directories(golden.parent_path());
        if (!writePcxFile(golden.string(), fb)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionFailure() << "rewrote " << golden
                                             << ": look at the old and the new picture and say why in the commit";
    }
    PcxImage image;
    if (int rc = readPcxFile(golden.string(), image); rc != PcxOk)
        return ::testing::AssertionFailure() << "cannot read " << golden << " (" << rc << ")";
    if (image.width != Framebuffer::Width || image.height != Framebuffer::Height)
        return ::testing::AssertionFailure() << golden << " is " << image.width << "x" << image.height;
    // The counter goes up only for a pixel that differs and lies in no excluded box. Its step from
    // 0 to 1 marks the first such pixel, in reading order, whose position is reported.
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < Framebuffer::Height; ++y)
        for (int x = 0; x < Framebuffer::Width; ++x)
            if (fb.pixel(x, y) != image.pixel(x, y) &&
                std::none_of(mayDiffer.begin(), mayDiffer.end(), [&](const PixelBox& b) { return b.holds(x, y); }) &&
                differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ from " << golden << ", the first at ("
                                         << firstX << ", " << firstY << ")";
}

::testing::AssertionResult glyphsAt(const Framebuffer& fb, int x, int y, std::string_view text, uint8_t colour) {
    // Without this the loop would not run at all and an empty text would pass anywhere.
    if (text.empty()) return ::testing::AssertionFailure() << "an empty label says nothing";
    // Holds the common start of the message; the caller appends what was expected at the pixel.
    auto where = [&](int px, int py) {
        return ::testing::AssertionFailure() << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << px
                                             << ", " << py << ") is colour " << int(fb.pixel(px, py)) << ", ";
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto glyph = PsfFont::vga8().glyphForCp437(static_cast<uint8_t>(text[i]));
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit) {
                // The highest bit is the leftmost pixel. For a text at x 492, bit 3 of the third
                // character lies at 492 + 2 * 8 + 3 = 511. Pixels without ink may have any colour
                // but the text's, so a label can stand on a grid or another background.
                const bool lit = glyph[static_cast<size_t>(row)] & (0x80 >> bit);
                const int px = x + static_cast<int>(i) * 8 + bit, py = y + row;
                if (lit && fb.pixel(px, py) != colour) return where(px, py) << "not " << int(colour);
                if (!lit && fb.pixel(px, py) == colour) return where(px, py) << "where the text has no ink";
            }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult labelAt(const Framebuffer& fb, int x, int y, std::string_view text, uint8_t colour) {
    if (auto glyphs = glyphsAt(fb, x, y, text, colour); !glyphs) return glyphs;
    // A longer text written there ("-65.0" where "-65." is expected) shows in the next cell.
    const int nextX = x + static_cast<int>(text.size()) * 8;
    // For "-65." at x 492 the cell checked is x 524 to 531. At the right edge of the screen the
    // check stops at the last column, so a text that ends there has nothing after it to test.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8 && nextX + col < Framebuffer::Width; ++col)
            if (fb.pixel(nextX + col, y + row) == colour)
                return ::testing::AssertionFailure() << "\"" << text << "\" at (" << x << ", " << y << ") goes on: pixel ("
                                                     << nextX + col << ", " << y + row << ") is colour " << int(colour);
    return ::testing::AssertionSuccess();
}

} // namespace qvn::test
