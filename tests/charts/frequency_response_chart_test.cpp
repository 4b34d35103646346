/*
 * Draws the frequency response chart from its standard sources, with the master column caption,
 * and compares the finished screen with a stored golden image.
 */
#include "charts/frequency_response_chart.h"

#include "charts/chart_screen_check.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(FrequencyResponseChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption));
    EXPECT_TRUE(test::matchesGolden(station->display().graphics, "frequency_response"));
}

} // namespace
} // namespace qvn
