#include "charts/flutter_wow_chart.h"

#include "charts/chart_screen_check.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(FlutterWowChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(flutterWowChart(flutterWowSources()));
    EXPECT_TRUE(test::matchesGolden(station->display.graphics, "flutter_wow"));
}

} // namespace
} // namespace qvn
