/*
 * Draws the dropout chart from the fixtures and compares it with its golden image, then checks the
 * heading and a value file longer than the table. The last test replaces the value file between
 * writing the fixtures and drawing.
 */
#include "charts/dropout_chart.h"

#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(DropoutChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(dropoutChart(dropoutSources()));
    EXPECT_TRUE(test::matchesGolden(station->display().graphics, "dropout"));
}


TEST(DropoutChart, TheHeadingAndItsRuleStandAboveTheCounts) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(dropoutChart(dropoutSources()));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 440, 210, "DROPOUTS", 14));
    // The rule is eight line glyphs, as wide as the eight letters of DROPOUTS above it.
    EXPECT_TRUE(test::labelAt(fb, 440, 220, std::string(8, '\xC4'), 14));
}

TEST(DropoutChart, AValueFileOf37LinesShowsItsFirstEleven) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    std::vector<std::string> lines;
    for (int i = 1; i <= 37; ++i) lines.push_back("1" + std::to_string(i));
    test::writeFile("dptext.qvn", test::linesOf(lines));
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, dropoutChart(dropoutSources()));
    const Framebuffer& fb = station->display().graphics;
    // Counts wider than two characters run under the labels, which are written after them.
    EXPECT_TRUE(test::labelAt(fb, 517, 234, "220Sec or 330Ft", 7));
    EXPECT_TRUE(test::labelAt(fb, 498, 234, "11", 4));
    // Two digits fill x 498 to 513. The third takes 514 to 521 and so runs into the label that
    // starts at 517.
    EXPECT_TRUE(test::glyphsAt(fb, 498, 330, "11", 4)) << "line 11 reads 111";
    EXPECT_EQ(fb.pixel(517, 330), 4) << "the third digit of 111 shows before the label covers it";
    for (int y = labelY(0.71); y < labelY(0.71) + 8; ++y)
        for (int x = 498; x < 514; ++x) EXPECT_NE(fb.pixel(x, y), 4) << "no twelfth row";
}
} // namespace
} // namespace qvn
