/*
 * Checks the flutter and wow chart in two forms: the drawn screen, by golden image and by single
 * labels at fixed pixel positions, and the chart description, which needs no station.
 */
#include "charts/flutter_wow_chart.h"

#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(FlutterWowChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(flutterWowChart(flutterWowSources()));
    EXPECT_TRUE(test::matchesGolden(station->display().graphics, "flutter_wow"));
}


TEST(FlutterWowChart, TheGroupHeadingsStandAboveTheirRows) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(flutterWowChart(flutterWowSources()));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 345, 177, "Flutter", 14));
    // At y 335 this heading falls between the 8.00Hz row at 320 and the 6.30Hz row at 344, so the
    // groups divide between those two bands.
    EXPECT_TRUE(test::labelAt(fb, 345, 335, "WOW", 14));
    EXPECT_TRUE(test::labelAt(fb, 466, 320, "8.00Hz", 7));
    EXPECT_TRUE(test::labelAt(fb, 466, 344, "6.30Hz", 7));
}

TEST(FlutterWowChart, TheMidBandLabelsStandOnePointOutsideTheirBands) {
    const ChartDescription chart = flutterWowChart(flutterWowSources());
    // Indexes count from zero, so these are the 11th, 14th and 27th labels.
    EXPECT_EQ(chart.categoryLabels[10], "6.3");
    EXPECT_EQ(chart.categoryLabels[13], "8.0");
    EXPECT_EQ(chart.categoryLabels[26], "200Hz");
}
} // namespace
} // namespace qvn
