// The real binary's main menu names the bus the run uses, on the picture's
// bus line, so a run on the simulated bench never looks like one on the
// instruments.
#include "e2e/station_run.h"
#include "support/test_station.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qvn {
namespace {

// The pixels of a screen dump, one 0xRRGGBB word each.
std::vector<uint32_t> pixelsOf(const std::string& pngPath, int& width) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(pngPath.c_str()), cairo_surface_destroy);
    EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << pngPath;
    cairo_surface_flush(image.get());
    width = cairo_image_surface_get_width(image.get());
    const int height = cairo_image_surface_get_height(image.get()), stride = cairo_image_surface_get_stride(image.get());
    const unsigned char* data = cairo_image_surface_get_data(image.get());
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
    return pixels;
}

std::string mainMenuWith(const std::filesystem::path& dir, const std::string& bus, const std::string& dump) {
    const auto run = test::runStation(
        dir, {"--display=headless", "--clock=virtual", "--dump=" + dump, "--bus=" + bus, "--keys=7"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return dump + "/0001.png";
}

TEST(BusInUse, TheMainMenuNamesTheBusOnItsBusLineOnly) {
    test::ScopedStationDirectory dir;
    ASSERT_EQ(test::initStation(dir.path()), 0);
    test::writeFile("scenario.json", "{}");
    const std::string bench = mainMenuWith(dir.path(), "sim", "bench");
    const std::string scenario = mainMenuWith(dir.path(), "sim:scenario.json", "scenario");
    const std::string adapter = mainMenuWith(dir.path(), "prologix:127.0.0.1:1", "adapter");
    EXPECT_EQ(test::readFile(bench), test::readFile(scenario)) << "both are the simulated bench";

    int width = 0;
    const std::vector<uint32_t> a = pixelsOf(bench, width), b = pixelsOf(adapter, width);
    ASSERT_EQ(a.size(), b.size());
    // The line in the menu's well below the reel: 184 x 8 pixels centred on x 502 from y 398.
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++differing;
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        EXPECT_TRUE(x >= 410 && x < 594 && y >= 398 && y < 406) << "at " << x << "," << y;
    }
    EXPECT_GT(differing, 50u) << "SIMULATED BENCH and PROLOGIX 127.0.0.1:1 are different texts";
}

} // namespace
} // namespace qvn
