#include "charts/spectral_noise_chart.h"

#include "charts/chart_screen_check.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(SpectralNoiseChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(spectralNoiseChart(spectralNoiseSources()));
    EXPECT_TRUE(test::matchesGolden(station->display.graphics, "spectral_noise"));
}

} // namespace
} // namespace qvn
