// The six chart screens as drawn, written as PNG files and read back by libpng:
// exactly the pixels of their golden images.
#include "platform/video/png_writer.h"

#include "charts/chart_screen_check.h"
#include "charts/sequence_screens.h"
#include "support/golden_pixels.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvn {
namespace {

// The golden names of the six screens, in their order.
const std::vector<std::string> SequenceGoldens = {"frequency_response", "third_harmonic", "maximum_output",
                                                  "spectral_noise",     "flutter_wow",    "dropout"};

TEST(PngWriter, TheSixChartScreensAsDrawnDecodeToTheGoldenPixels) {
    test::ScopedStationDirectory dir;
    const std::vector<ChartDescription> screens = chartSequenceScreens();
    ASSERT_EQ(screens.size(), SequenceGoldens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        SCOPED_TRACE(SequenceGoldens[i]);
        auto station = test::stationWithChart(screens[i]);
        ASSERT_TRUE(writeFramebufferPng("chart.png", station->display().graphics));
        const std::string file = test::readFile("chart.png");
        EXPECT_TRUE(test::decodedPngPixels(std::vector<uint8_t>(file.begin(), file.end())) ==
                    test::goldenPixels(SequenceGoldens[i]));
    }
}

} // namespace
} // namespace qvn
