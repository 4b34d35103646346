/*
 * Draws the maximum output chart and checks it against its golden image, then checks the
 * compression figures with values whose averages are easy to work out. The row labels are tested
 * on the chart description alone, without a station or files.
 */
#include "charts/maximum_output_chart.h"

#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "results/working_file_names.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(MaximumOutputChart, MatchesItsGoldenImage) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(maximumOutputChart(maximumOutputSources()));
    EXPECT_TRUE(test::matchesGolden(station->display().graphics, "maximum_output"));
}


TEST(MaximumOutputChart, TheCompressionBlockAveragesSevenLinesEach) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    std::vector<std::string> lines;
    for (int i = 1; i <= 21; ++i) lines.push_back(std::to_string(i));
    // The figures come from the value rows, which the curve repeats.
    test::writeFile(files::MaximumOutputValues, test::linesOf(lines));
    test::writeFile(files::MasterMaximumOutputValues, "2\n");
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, maximumOutputChart(maximumOutputSources()));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 383, 392, "1 dB COMPRESSION NUMBERS", 7));
    EXPECT_TRUE(test::labelAt(fb, 428, 402, "dBm @ +20.0 out -    100Hz", 7));
    EXPECT_TRUE(test::labelAt(fb, 428, 411, "dBm @ +20.0 out -  1,000Hz", 7));
    EXPECT_TRUE(test::labelAt(fb, 428, 421, "dBm @ +20.0 out - 10,000Hz", 7));
    // The block runs against the file's order: the last seven lines give the top figure, for
    // 100Hz, and the first seven the bottom one, for 10,000Hz. The 4 keeps its decimal point,
    // while 18 and 11 show none.
    EXPECT_TRUE(test::labelAt(fb, 383, 402, "18", 4));
    EXPECT_TRUE(test::labelAt(fb, 383, 411, "11", 4));
    EXPECT_TRUE(test::labelAt(fb, 383, 421, "4.", 4));
    // The master file has one line: no group of it is whole, so none has an average (never 2 / 7).
    EXPECT_TRUE(test::labelAt(fb, 338, 421, "--", 2));
    EXPECT_TRUE(test::labelAt(fb, 338, 411, "--", 2));
    EXPECT_TRUE(test::labelAt(fb, 338, 402, "--", 2));
}

TEST(MaximumOutputChart, TheFirstThreeLevelLabelsKeepTheirPointZero) {
    const ChartDescription chart = maximumOutputChart(maximumOutputSources());
    // Row n stands for 20 - n dB, so index 2 is the last label with a decimal and index 20 ends
    // the table at zero.
    EXPECT_EQ(chart.table.rowLabels[2], "+18.0dB");
    EXPECT_EQ(chart.table.rowLabels[3], "+17dB");
    EXPECT_EQ(chart.table.rowLabels[20], "+0dB");
}
} // namespace
} // namespace qvn
