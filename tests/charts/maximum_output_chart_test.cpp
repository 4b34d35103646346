#include "charts/maximum_output_chart.h"

#include "charts/chart_screen_check.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(MaximumOutputChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(maximumOutputChart(maximumOutputSources()));
    EXPECT_TRUE(test::matchesGolden(station->display.graphics, "maximum_output"));
}

} // namespace
} // namespace qvn
