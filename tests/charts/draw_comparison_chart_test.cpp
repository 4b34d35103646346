/*
 * Draws the comparison charts from working files in a scratch directory and reads the framebuffer
 * back, label by label or pixel by pixel. A table of layouts gives the expected columns and rows
 * of six screens, and two tests loop over it; the others change single files or settings and look
 * for the effect. Where a test alters files, the order matters: write the fixtures, overwrite or
 * remove some, then draw. Stored chart points, the display's mode and the reader's failures are
 * compared too.
 */
#include "charts/draw_comparison_chart.h"

#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/dropout_chart.h"
#include "charts/flutter_wow_chart.h"
#include "charts/frequency_response_chart.h"
#include "charts/maximum_output_chart.h"
#include "charts/spectral_noise_chart.h"
#include "charts/third_harmonic_chart.h"
#include "measurement/working_test_reader.h"
#include "results/working_file_failure.h"
#include "results/incomplete_test_mark.h"
#include "results/working_file_io.h"
#include "results/working_file_names.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

// Pixels hold colour indexes: the master's texts are expected in green, the test's in red, row
// labels and field names in light grey.
constexpr uint8_t Green = 2, Red = 4, LightGrey = 7, Yellow = 14;

// One unbroken run of table rows: the pixel y of its first and last row, and the number of rows.
// Flutter and wow needs two runs, since a gap parts y 320 from y 344.
struct RowGroup {
    int firstY, lastY, rows;
};

// Where the columns of each screen fall on 640x480.
struct ScreenLayout {
    const char* name;
    // A function and not a finished chart, so the description is built only after a test has
    // entered its scratch directory.
    std::function<ChartDescription()> describe;
    // Left edges, in pixels, of the master values, the test values and the row labels.
    int masterX, testX, labelX;
    std::vector<RowGroup> rowGroups;
    // Left edges in the header block: the master's lines, the test's lines, the field names.
    int masterIdX, testIdX, namesX;
    std::string fourthFieldName;
};

std::vector<ScreenLayout> screenLayouts() {
    return {
        {"frequency response", [] { return frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption); },
         492, 536, 575, {{205, 349, 16}}, 434, 523, 613, "P/T"},
        {"third harmonic", [] { return thirdHarmonicChart(thirdHarmonicSources()); }, 351, 408, 466, {{182, 469, 31}}, 338,
         428, 517, "P/T"},
        {"maximum output", [] { return maximumOutputChart(maximumOutputSources()); }, 351, 408, 466, {{182, 373, 21}}, 338,
         428, 517, "P/T"},
        {"spectral noise", [] { return spectralNoiseChart(spectralNoiseSources()); }, 351, 408, 466, {{182, 469, 31}}, 338,
         428, 517, "P/T"},
        {"flutter and wow", [] { return flutterWowChart(flutterWowSources()); }, 351, 408, 466,
         {{186, 320, 15}, {344, 450, 12}}, 338, 428, 517, "P/T"},
        {"dropouts", [] { return dropoutChart(dropoutSources()); }, 440, 498, 517, {{234, 330, 11}}, 421, 517, 607, "PT"},
    };
}

// Rows 0.02 apart from the group's first row; the Part gives first and last.
std::vector<int> rowYs(const std::vector<RowGroup>& groups, const ChartDescription& chart) {
    std::vector<int> ys;
    for (double fy : chart.table.rowFy) ys.push_back(labelY(fy));
    // Rows used up by the groups so far. For flutter and wow it goes 0, 15, 27: rows 0 and 14 are
    // checked, then 15 and 26, and the final 27 must equal the table's size.
    size_t at = 0;
    for (const RowGroup& g : groups) {
        // at() throws if the chart has fewer rows than the groups claim, so a short table fails
        // the test instead of being read past its end.
        EXPECT_EQ(ys.at(at), g.firstY);
        at += static_cast<size_t>(g.rows);
        EXPECT_EQ(ys.at(at - 1), g.lastY);
    }
    EXPECT_EQ(at, ys.size());
    return ys;
}

TEST(DrawComparisonChart, EveryScreenPutsItsColumnsAndHeaderBlockWhereTheLayoutSays) {
    for (const ScreenLayout& screen : screenLayouts()) {
        SCOPED_TRACE(screen.name);
        test::ScopedStationDirectory dir;
        const ChartDescription chart = screen.describe();
        auto station = test::stationWithChart(chart);
        const Framebuffer& fb = station->display().graphics;
        const std::vector<int> ys = rowYs(screen.rowGroups, chart);
        // The results are dereferenced unchecked, so the value files must exist by now; the test
        // writes none itself and relies on the setup above. The local name test does not hide the
        // namespace, because before :: only namespaces, types and templates are looked up.
        const auto master = splitTokens(*readWorkingFile(test::filesOf(chart, Roll::Master).values));
        const auto test = splitTokens(*readWorkingFile(test::filesOf(chart, Roll::Test).values));
        for (size_t r = 0; r < ys.size(); ++r) {
            EXPECT_TRUE(test::labelAt(fb, screen.masterX, ys[r], master[r], Green));
            EXPECT_TRUE(test::labelAt(fb, screen.testX, ys[r], test[r], Red));
            EXPECT_TRUE(test::labelAt(fb, screen.labelX, ys[r], chart.table.rowLabels[r], LightGrey));
        }
        const auto masterHeader = splitLines(*readWorkingFile(files::MasterHeader));
        const auto testHeader = splitLines(*readWorkingFile(files::RollHeader));
        for (int r = 0; r < 12; ++r) {
            const int y = labelY(0.13 + 0.02 * r);
            EXPECT_TRUE(test::labelAt(fb, screen.masterIdX, y, masterHeader[r], Green));
            EXPECT_TRUE(test::labelAt(fb, screen.testIdX, y, testHeader[r], Red));
        }
        EXPECT_EQ(labelY(0.13), 62);
        EXPECT_EQ(labelY(0.13 + 0.02 * 11), 167);
        EXPECT_TRUE(test::labelAt(fb, screen.namesX, 62, "DTE", LightGrey));
        EXPECT_TRUE(test::labelAt(fb, screen.namesX, labelY(0.19), screen.fourthFieldName, LightGrey));
        EXPECT_TRUE(test::labelAt(fb, screen.namesX, 167, "OPR", LightGrey));
    }
}

// Red pixels left of the value table, away from the notice's row: the test's curve.
int testCurvePixels(const Framebuffer& fb) {
    // The notice is red as well and 8 pixels high, so its rows are left out. The scan stops at x
    // 330, short of the leftmost text column of the layouts, the master's header at 338.
    const int noticeY = labelY(0.40);
    int red = 0;
    for (int y = 0; y < Framebuffer::Height; ++y)
        for (int x = 0; x < 330; ++x)
            if ((y < noticeY || y >= noticeY + 8) && fb.pixel(x, y) == Red) ++red;
    return red;
}

TEST(DrawComparisonChart, ATestMarkedIncompleteShowsItsHeaderAndTheNoticeButNoneOfTheFilesBesideIt) {
    for (const ScreenLayout& screen : screenLayouts()) {
        SCOPED_TRACE(screen.name);
        test::ScopedStationDirectory dir;
        const ChartDescription chart = screen.describe();
        // Shows first that a complete test leaves red pixels in the counted area; otherwise the
        // zero expected below could come from a chart that has no curve at all.
        EXPECT_GT(testCurvePixels(test::stationWithChart(chart)->display().graphics), 0) << "a complete test's curve";
        // The value file can still be read after this, so the values are missing from the second
        // drawing because of the mark and not for want of a file.
        ASSERT_TRUE(markTestIncomplete(test::filesOf(chart, Roll::Test).header));
        auto station = test::stationWithChart(chart);
        const Framebuffer& fb = station->display().graphics;
        EXPECT_TRUE(test::labelAt(fb, labelX(0.08), labelY(0.40), IncompleteTestText, Red));
        EXPECT_EQ(testCurvePixels(fb), 0) << "no curve of another run under this roll's header";
        const auto test = splitTokens(*readWorkingFile(test::filesOf(chart, Roll::Test).values));
        const auto master = splitTokens(*readWorkingFile(test::filesOf(chart, Roll::Master).values));
        const int firstRow = labelY(chart.table.rowFy.front());
        EXPECT_FALSE(test::labelAt(fb, screen.testX, firstRow, test.front(), Red)) << "no values either";
        EXPECT_TRUE(test::labelAt(fb, screen.masterX, firstRow, master.front(), Green)) << "the master's stay";
        const auto testHeader = splitLines(*readWorkingFile(test::filesOf(chart, Roll::Test).header));
        EXPECT_TRUE(test::labelAt(fb, screen.testIdX, labelY(0.13), testHeader.front(), Red)) << "the new header";
    }
}

TEST(DrawComparisonChart, AnEmptyBiasLineLeavesTheBsRowEmpty) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // Twelve header lines, the fifth empty. If splitting dropped the empty line, the 7 would move
    // up from row 5 to row 4 and the later fields with it.
    test::writeFile(files::RollHeader, test::linesOf({"Ja02/80", "02:03", "OX4711", "AUDIO456", "", "7", "1.5MIL",
                                                      "12", "C2", "10.5", "1234", "J.SMITH"}));
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption));
    const Framebuffer& fb = station->display().graphics;
    const int bsRow = labelY(0.13 + 0.02 * 4), rlRow = labelY(0.13 + 0.02 * 5);
    for (int y = bsRow; y < bsRow + 8; ++y)
        for (int x = 523; x < 523 + 11 * 8; ++x) EXPECT_NE(fb.pixel(x, y), Red) << x << "," << y;
    EXPECT_TRUE(test::labelAt(fb, 523, rlRow, "7", Red)) << "the record level stays beside R/L";
    EXPECT_TRUE(test::labelAt(fb, 523, 167, "J.SMITH", Red)) << "the operator stays beside OPR";
}

TEST(DrawComparisonChart, TheFrequencyResponseCaptionsAndDottedLine) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 492, 186, " db Level | Freq", Green));
    EXPECT_TRUE(test::labelAt(fb, 492, 196, "MAST. TEST", Green));
    int dots = 0;
    // Every third pixel from y 24 is a dot; the last is at 441, which is 24 + 139 * 3, hence 140
    // dots.
    for (int y = 24; y < 443; y += 3) {
        EXPECT_EQ(fb.pixel(248, y), Green) << y;
        ++dots;
    }
    EXPECT_EQ(dots, 140);
}

TEST(DrawComparisonChart, TheCurvesFirstNumberIsTheRightHandPoint) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    std::string curve = "5.5\n";
    // Makes 101 numbers: 5.5, 99 zeros, -7.5. The two ends differ, so points stored in file order
    // would be noticed.
    for (int i = 1; i < 100; ++i) curve += "0.000000\n";
    curve += "-7.5\n";
    test::writeFile(files::FrequencyResponseCurve, curve);
    auto station = test::makeTestStation();
    const ChartDescription chart = frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption);
    test::drawFromWorkingFiles(*station, chart);
    // Points are kept under the chart's title and run from left to right, the reverse of the file:
    // number 1 goes to index 100, number 101 to index 0.
    const ChartPointArrays& points = station->chartPoints().at(chart.sources.title);
    ASSERT_EQ(points.test.size(), 101u);
    EXPECT_EQ(points.test[100], 5.5f) << "20 kHz at the right-hand end, over \"20kHz\"";
    EXPECT_EQ(points.test[0], -7.5f) << "40 Hz at the left-hand end, over \".04Hz\"";
    EXPECT_EQ(chart.categoryLabels[100], "20kHz");
    EXPECT_EQ(chart.categoryLabels[0], ".04Hz");
}

TEST(DrawComparisonChart, AMissingCurveKeepsThePointsOfThePreviousShowing) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    auto station = test::makeTestStation();
    const ChartDescription chart = dropoutChart(dropoutSources());
    test::drawFromWorkingFiles(*station, chart);
    // Taken as a copy, because the next drawing works on the points of the same title; a reference
    // could end up comparing the new points with themselves.
    const ChartPointArrays first = station->chartPoints().at(chart.sources.title);
    std::filesystem::remove(files::DropoutCurve);
    // The contrast to the missing file: one that exists replaces the old points, and its single
    // number fills all eleven.
    test::writeFile(files::MasterDropoutCurve, "9\n");
    test::drawFromWorkingFiles(*station, chart);
    const ChartPointArrays& second = station->chartPoints().at(chart.sources.title);
    EXPECT_EQ(second.test, first.test);
    EXPECT_EQ(second.master, std::vector<float>(11, 9.0f));
}

TEST(DrawComparisonChart, ADropoutCurveOf37NumbersPlotsNumbersOneToEleven) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    std::vector<std::string> lines;
    for (int i = 1; i <= 37; ++i) lines.push_back(std::to_string(i));
    test::writeFile(files::DropoutCurve, test::linesOf(lines));
    auto station = test::makeTestStation();
    const ChartDescription chart = dropoutChart(dropoutSources());
    test::drawFromWorkingFiles(*station, chart);
    // Number 11 stands at index 0 and number 1 at index 10; numbers 12 to 37 are not plotted.
    EXPECT_EQ(station->chartPoints().at(chart.sources.title).test,
              (std::vector<float>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(DrawComparisonChart, OnlyTheScreensThatSwitchModeClearTheScreenBeforeTheChart) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption));
    // Read after the first drawing, so that a mode switch made there does not count.
    const uint64_t afterFirst = station->display().modeGeneration();
    test::drawFromWorkingFiles(*station, thirdHarmonicChart(thirdHarmonicSources()));
    EXPECT_EQ(station->display().modeGeneration(), afterFirst) << "draws over the screen before";
    test::drawFromWorkingFiles(*station, dropoutChart(dropoutSources()));
    EXPECT_EQ(station->display().modeGeneration(), afterFirst + 1);
    station->display().setDefaultTextMode();
    test::drawFromWorkingFiles(*station, maximumOutputChart(maximumOutputSources()));
    EXPECT_TRUE(station->display().inGraphics()) << "a chart is never drawn unseen behind text mode";
}

// The screens' reader names the file; the station's top turns it into exit
// status 1. Without the roll's header there is no test to show at all.
TEST(DrawComparisonChart, AMissingValueOrHeaderFileComesBackNamed) {
    for (const char* missing : {files::SpectralNoiseValues, files::MasterSpectralNoiseValues, files::RollHeader,
                                files::MasterHeader}) {
        SCOPED_TRACE(missing);
        test::ScopedStationDirectory dir;
        test::writeChartFixtures();
        std::filesystem::remove(missing);
        // std::string compares the contents, where == on two char pointers would compare
        // addresses. A missing roll header gives an empty result, while the other three files make
        // the reader throw.
        if (std::string(missing) == files::RollHeader) {
            EXPECT_FALSE(readWorkingTestForScreens(".")) << "no test results yet";
            continue;
        }
        try {
            readWorkingTestForScreens(".");
            ADD_FAILURE() << "must not draw without it";
        } catch (const WorkingFileFailure& e) {
            EXPECT_EQ(e.kind(), WorkingFileFailure::Kind::NotOpened);
            EXPECT_EQ(e.fileName(), missing);
        }
    }
}

TEST(DrawComparisonChart, AValueWiderThanItsColumnIsCutToTheColumn) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // Eleven characters meet a column of 58 pixels, from x 408 to the labels at 466. At 8 pixels
    // each, seven fit: 0.12345.
    test::writeFile(files::ThirdHarmonicValues, "0.12345678%\n");
    test::writeFile(files::FrequencyResponseValues, "+0.0dB\n");
    auto station = test::makeTestStation();
    test::drawFromWorkingFiles(*station, thirdHarmonicChart(thirdHarmonicSources()));
    EXPECT_TRUE(test::labelAt(station->display().graphics, 408, 182, "0.12345", Red));
    // An eighth character would begin at x 464, so a red pixel at 466 would belong to it.
    for (int y = 182; y < 190; ++y) EXPECT_NE(station->display().graphics.pixel(408 + 7 * 8 + 2, y), Red);
    test::drawFromWorkingFiles(*station, frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption));
    // Here 536 to 575 leaves 39 pixels, room for four characters, so the unit is cut off.
    EXPECT_TRUE(test::labelAt(station->display().graphics, 536, 205, "+0.0", Red));
}

} // namespace
} // namespace qvn
