/*
 * Draws the spectral noise chart and checks the block of lowest noise, highest noise and signal to
 * noise ratio beside its table. The tests write value files of 31 lines, one for each row of the
 * table, over the fixtures before drawing. Figures are looked for at fixed places, the master's in
 * green and the test's in red just below.
 */
#include "charts/spectral_noise_chart.h"

#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "results/working_file_names.h"
#include "support/case_name.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(SpectralNoiseChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(spectralNoiseChart(spectralNoiseSources()));
    EXPECT_TRUE(test::matchesGolden(station->display().graphics, "spectral_noise"));
}


// Each copy ends with its own line break, so results can be joined directly with further lines.
std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

TEST(SpectralNoiseChart, TheNoiseBlockShowsExtremesAndRatiosOfBothRolls) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    test::writeFile(files::SpectralNoiseValues, repeated("-64.0", 31));
    test::writeFile(files::MasterSpectralNoiseValues, "-70.4\n" + repeated("-72.0", 14) + "-81.9\n" + repeated("-70.0", 14) + "-65.0\n");
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, spectralNoiseChart(spectralNoiseSources()));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 523, 316, "Lowest Noise:", 14));
    EXPECT_TRUE(test::labelAt(fb, 523, 349, "Highest Noise:", 14));
    EXPECT_TRUE(test::labelAt(fb, 517, 383, "Signal to Noise", 14));
    EXPECT_TRUE(test::labelAt(fb, 549, 392, "Ratio:", 14));
    EXPECT_TRUE(test::labelAt(fb, 530, 325, "-81.9", 2));
    // All test bands are equal, so its lowest and highest noise show the same text.
    EXPECT_TRUE(test::labelAt(fb, 530, 335, "-64.", 4));
    EXPECT_TRUE(test::labelAt(fb, 530, 359, "-65.", 2));
    EXPECT_TRUE(test::labelAt(fb, 530, 368, "-64.", 4));
    EXPECT_TRUE(test::labelAt(fb, 530, 411, "78.10508", 4));
}

// A band without data leaves the block without figures: never a highest noise of 0.
TEST(SpectralNoiseChart, ABandWithoutDataShowsNoFigures) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    test::writeFile(files::MasterSpectralNoiseValues, repeated("-70.0", 15) + "NODATA\n" + repeated("-70.0", 15));
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, spectralNoiseChart(spectralNoiseSources()));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 530, 325, "--", 2));
    EXPECT_TRUE(test::labelAt(fb, 530, 359, "--", 2));
    EXPECT_TRUE(test::labelAt(fb, 530, 402, "--", 2));
}

// Two bands as written to the file, and the texts expected for them on the screen.
struct ExtremesCase {
    const char* name;
    const char* lowestBand;
    const char* highestBand;
    const char* lowestText;
    const char* highestText;
};

class NoiseExtremesText : public ::testing::TestWithParam<ExtremesCase> {};

// Lowest and highest noise are written with three significant digits, whatever the bands hold.
TEST_P(NoiseExtremesText, TheTestRollsExtremesShowThreeSignificantDigits) {
    const ExtremesCase& c = GetParam();
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // The other 29 bands are -71.0, so a case's lowest band must lie below that and its highest
    // above it. The bands go into the master's file, which is why the texts are expected in colour
    // 2.
    test::writeFile(files::MasterSpectralNoiseValues, std::string(c.lowestBand) + "\n" + repeated("-71.0", 29) + c.highestBand + "\n");
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, spectralNoiseChart(spectralNoiseSources()));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 530, 325, c.lowestText, 2));
    EXPECT_TRUE(test::labelAt(fb, 530, 359, c.highestText, 2));
}

// Rounding to three digits turns -72.46 into -72.5 and -102.6 into -103. -64.04 becomes -64.0 and
// loses the zero but keeps the point; -99.96 rounds up to -100, whose three digits leave no room
// for a decimal.
INSTANTIATE_TEST_SUITE_P(
    Bands, NoiseExtremesText,
    ::testing::Values(ExtremesCase{"RoundedToOneDecimal", "-72.46", "-64.04", "-72.5", "-64."},
                      ExtremesCase{"ThreeIntegerDigitsLeaveNoPoint", "-102.6", "-70.54", "-103", "-70.5"},
                      ExtremesCase{"RoundingCarriesIntoAFourthPlace", "-99.96", "-65.37", "-100", "-65.4"}),
    test::CaseName{});
} // namespace
} // namespace qvn
