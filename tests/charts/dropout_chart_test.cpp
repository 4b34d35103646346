#include "charts/dropout_chart.h"

#include "charts/chart_screen_check.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(DropoutChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(dropoutChart(dropoutSources()));
    EXPECT_TRUE(test::matchesGolden(station->display.graphics, "dropout"));
}

} // namespace
} // namespace qvn
