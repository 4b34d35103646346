#include "charts/third_harmonic_chart.h"

#include "charts/chart_screen_check.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(ThirdHarmonicChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(thirdHarmonicChart(thirdHarmonicSources()));
    EXPECT_TRUE(test::matchesGolden(station->display.graphics, "third_harmonic"));
}

} // namespace
} // namespace qvn
