// The real binary after an automatic test whose frequency response reply was
// empty: the chart draws no test curve (never a flat line at 0 dB, the most
// believable good curve) and says NO DATA in the test's colour.
#include "e2e/automatic_test_run.h"
#include "support/test_station.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qvn {
namespace {

// Where the pixels of one colour lie on a screen dump.
struct ColourBox {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The test roll's colour, EGA red, in the part of the screen the curves are
// drawn in (left of the legend and the tables).
ColourBox redInThePlot(const std::string& pngPath) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(pngPath.c_str()), cairo_surface_destroy);
    EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << pngPath;
    cairo_surface_flush(image.get());
    const unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    ColourBox box;
    constexpr int PlotRight = 400;
    for (int y = 0; y < cairo_image_surface_get_height(image.get()); ++y)
        for (int x = 0; x < PlotRight; ++x) {
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            if ((pixel & 0xFFFFFF) != 0xAA0000) continue;
            ++box.count;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

class NoDataChart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(test::initStation(dir.path()), 0); }

    // The frequency response chart after the test, as its dump.
    std::string chartAfterTest(const std::string& bus) {
        const std::string testKeys = test::automaticTestKeys();
        const auto run = test::runHeadless(dir.path(), testKeys + "4Z7", bus);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return test::dumpPath(test::keyCount(testKeys) + 2, "png");
    }

    test::ScopedStationDirectory dir;
};

TEST_F(NoDataChart, AnEmptyReplyShowsNoDataInTheTestColourAndNoCurve) {
    test::writeFile("empty-reply.json", R"({"replies":{"BLCP20KHZ":""}})");
    const ColourBox red = redInThePlot(chartAfterTest("sim:empty-reply.json"));
    EXPECT_EQ(test::readFile("frline.qvn"), "") << "the test had no data";
    ASSERT_GT(red.count, 20) << "the NO DATA label";
    // Only the seven 8x8 cells of the label: no test curve across the plot.
    EXPECT_LE(red.right - red.left + 1, 7 * 8);
    EXPECT_LE(red.bottom - red.top + 1, 8);
}

TEST_F(NoDataChart, AReplyWithDataDrawsTheTestCurveAcrossThePlot) {
    const ColourBox red = redInThePlot(chartAfterTest("sim"));
    EXPECT_GT(red.right - red.left + 1, 7 * 8 * 3) << "the test curve spans the plot";
}

} // namespace
} // namespace qvn
