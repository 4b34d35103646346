/*
 * Draws the third harmonic chart and checks it against its golden image, then checks the yellow
 * note and a value that has no digits.
 */
#include "charts/third_harmonic_chart.h"

#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(ThirdHarmonicChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(thirdHarmonicChart(thirdHarmonicSources()));
    EXPECT_TRUE(test::matchesGolden(station->display().graphics, "third_harmonic"));
}


TEST(ThirdHarmonicChart, TheNoteBlockStandsInYellowBesideTheLowerFieldNames) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(thirdHarmonicChart(thirdHarmonicSources()));
    const Framebuffer& fb = station->display().graphics;
    // The note's last line shares y 167 with the field name OPR, which takes x 517 to 540, so
    // starting at 543 leaves the name uncovered.
    EXPECT_TRUE(test::labelAt(fb, 543, 138, "Note:", 14));
    EXPECT_TRUE(test::labelAt(fb, 543, 148, "HEADROOM is", 14));
    EXPECT_TRUE(test::labelAt(fb, 543, 158, "the lowest", 14));
    EXPECT_TRUE(test::labelAt(fb, 543, 167, "2.*% break.", 14));
}

TEST(ThirdHarmonicChart, APercentSignAloneShowsInTheLastRow) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    std::string values;
    for (int i = 0; i < 30; ++i) values += "0.10%\n";
    // Thirty ordinary values and the lone sign make 31 lines, one for each row, which puts the
    // sign in the last row at y 469. It must be kept as a value, and the label beside it must
    // stay.
    test::writeFile("nstext.qvn", values + "%\n");
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, thirdHarmonicChart(thirdHarmonicSources()));
    EXPECT_TRUE(test::labelAt(station->display().graphics, 408, 469, "%", 4));
    EXPECT_TRUE(test::labelAt(station->display().graphics, 466, 469, "@-10.0dB or 59nWb/m", 7));
}
} // namespace
} // namespace qvn
