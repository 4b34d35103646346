/*
 * Checks the view that compares a kept single test with the current one, for the four kinds that
 * have such a view. Some tests examine the chart description and the pixels drawn from it. The
 * others feed keys to showSingleTestView and check the outcome, the return to text mode and the
 * files: M copies the current test's files over the comparison files, P prints, and the other keys
 * tried just leave. Working files must be in the current directory before a view is drawn or
 * shown, and their names come from singleTestFiles rather than being spelled out.
 */
#include "chart_screens/single_test_view.h"
#include "measurement/roll_test_reading.h"

#include "charts/chart_fixtures.h"
#include "charts/chart_screen_check.h"
#include "charts/draw_comparison_chart.h"
#include "results/incomplete_test_mark.h"
#include "results/working_file_names.h"
#include "support/cups_test_server.h"
#include "support/test_station.h"
#include "install/install_printer_library.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

namespace fs = std::filesystem;

// What is expected of one view. The golden name is also used to label failures in the loops.
struct View {
    TestKind kind;
    const char* golden;
    const char* title;
};

// The kinds that have a view; the loops below run over this table, so a new view is covered by
// adding a row. The titles matter beyond their text: the chart checks take a chart for a
// single-test view when its title starts with "Selected ", and choose its working files by that.
const View Views[] = {
    {TestKind::FrequencyResponse, "view_frequency_response", "Selected Frequency Response Test Comparison"},
    {TestKind::ThirdHarmonic, "view_third_harmonic", "Selected Third Harmonic Distortion Test Comparison"},
    {TestKind::SpectralNoise, "view_spectral_noise", "Selected Spectral Noise Test Comparison"},
    {TestKind::Dropout, "view_dropout", "Selected DropOut Test Comparison"},
};

TEST(SingleTestView, EachViewMatchesItsGoldenImage) {
    for (const View& view : Views) {
        SCOPED_TRACE(view.golden);
        // A new directory for each view, so files written for one cannot stand in for those of the
        // next.
        test::ScopedStationDirectory dir;
        const auto chart = singleTestViewChart(view.kind);
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->sources.title, view.title);
        EXPECT_TRUE(chart->setsGraphicsMode);
        // This writes the fixture files before drawing, so the golden images depend on the fixture
        // values as well as on the drawing code.
        auto station = test::stationWithChart(*chart);
        EXPECT_TRUE(test::matchesGolden(station->display().graphics, view.golden));
    }
}

TEST(SingleTestView, ViewsCompareTheKeptTestWithTheCurrentOne) {
    const auto f = files::singleTestFiles(TestKind::SpectralNoise);
    const auto chart = singleTestViewChart(TestKind::SpectralNoise);
    // The view reads what its single test's reader reads.
    const TestFileNames names = singleTestFileNames(TestKind::SpectralNoise);
    // The curve and value names are arrays indexed by the kind, while each roll has a single
    // header name. In these names "master" stands for the kept comparison test and "test" for the
    // current one.
    const auto k = static_cast<size_t>(TestKind::SpectralNoise);
    EXPECT_EQ(std::string(names.master.curves[k]), f->comparisonCurve);
    EXPECT_EQ(std::string(names.master.values[k]), f->comparisonValues);
    EXPECT_EQ(std::string(names.master.header), f->comparisonHeader);
    EXPECT_EQ(std::string(names.test.curves[k]), f->curve);
    EXPECT_EQ(std::string(names.test.values[k]), f->values);
    EXPECT_EQ(std::string(names.test.header), f->header);
    // The blanks belong to the legends and differ from view to view, so they are compared exactly.
    EXPECT_EQ(chart->sources.masterLegend, "COMPARISON         P=print C=cnt");
    EXPECT_EQ(chart->sources.testLegend, "TEST       M=Make Comparison    ");
    EXPECT_EQ(singleTestViewChart(TestKind::Dropout)->sources.testLegend, "TEST  M=Make Comparisn");
    EXPECT_EQ(singleTestViewChart(TestKind::ThirdHarmonic)->sources.testLegend, "TEST     M=Make Comp.           ");
    EXPECT_EQ(singleTestViewChart(TestKind::FrequencyResponse)->sources.testLegend, "   M=Make Comparison");
    EXPECT_FALSE(singleTestViewChart(TestKind::MaximumOutput));
    EXPECT_FALSE(singleTestViewChart(TestKind::FlutterWow));
}

TEST(SingleTestView, TheFrequencyResponseViewCaptionsTheComparisonColumn) {
    test::ScopedStationDirectory dir;
    auto station = test::stationWithChart(*singleTestViewChart(TestKind::FrequencyResponse));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 492, 186, " db Level | Freq", 2));
    EXPECT_TRUE(test::labelAt(fb, 492, 196, "COMP. TEST", 2));
    // Samples every third row from 24 to 441 in one pixel column, all in colour 2, the colour the
    // comparison labels above are drawn in.
    for (int y = 24; y < 443; y += 3) EXPECT_EQ(fb.pixel(248, y), 2) << y;
}

TEST(SingleTestView, AnyKeyButMLeavesToTheSelectionMenuInTextModeAndCopiesNothing) {
    for (const View& view : Views)
        for (const char* key : {"c", "C", "<Down>", "x"}) {
            // The key is part of the trace, since the same checks run for four keys in each of
            // four views.
            SCOPED_TRACE(std::string(view.golden) + " " + key);
            test::ScopedStationDirectory dir;
            test::writeChartFixtures();
            const auto f = files::singleTestFiles(view.kind);
            // Read before the view opens, to show afterwards that the key copied nothing over the
            // comparison curve.
            const std::string before = test::readFile(f->comparisonCurve);
            auto station = test::makeTestStation({.keys = key});
            EXPECT_EQ(showSingleTestView(*station, view.kind), Outcome::ShowMenu);
            EXPECT_FALSE(station->display().inGraphics());
            // The one key has been used, so the view took it and did not leave by itself.
            EXPECT_TRUE(station->keys().empty());
            EXPECT_EQ(test::readFile(f->comparisonCurve), before);
        }
}

TEST(SingleTestView, PPrintsTheViewAndLeaves) {
    for (const View& view : Views) {
        SCOPED_TRACE(view.golden);
        test::ScopedStationDirectory dir;
        test::ScopedNoCups noCups;
        // The library has to be in place before the key is read. Without a CUPS server the print
        // then goes to the prints folder, where it can be counted.
        installPrinterLibrary(dir.path());
        test::writeChartFixtures();
        auto station = test::makeTestStation({.keys = "p"});
        EXPECT_EQ(showSingleTestView(*station, view.kind), Outcome::ShowMenu);
        EXPECT_FALSE(station->display().inGraphics());
        // Stops here if the folder is missing, because the directory iterator in the next line
        // would throw.
        ASSERT_TRUE(fs::exists("prints"));
        EXPECT_EQ(std::distance(fs::directory_iterator("prints"), fs::directory_iterator()), 1);
    }
}

TEST(SingleTestView, AFailedPrintShowsItsErrorLineAndTheViewIsLeftAllTheSame) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    // No library is installed, so the print fails. P asks for the print and the blank answers the
    // prompt that follows the error line; with P alone there would be no key left for that prompt.
    auto station = test::makeTestStation({.keys = "P "});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(showSingleTestView(*station, TestKind::Dropout), Outcome::ShowMenu);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("Error: gxOpenLib "), std::string::npos);
    EXPECT_FALSE(station->display().inGraphics());
    EXPECT_TRUE(station->keys().empty());
}

TEST(SingleTestView, MKeepsTheCurrentTestAndTheNextShowingComparesWithIt) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    const auto f = files::singleTestFiles(TestKind::FrequencyResponse);
    // Kept in memory because the current files are overwritten further down, after which only
    // these copies can tell what M should have saved.
    const std::string keptCurve = test::readFile(f->curve), keptValues = test::readFile(f->values),
                      keptHeader = test::readFile(f->header);
    auto station = test::makeTestStation({.keys = "m x"});
    showSingleTestView(*station, TestKind::FrequencyResponse);
    EXPECT_EQ(test::readFile(f->comparisonCurve), keptCurve);
    EXPECT_EQ(test::readFile(f->comparisonValues), keptValues);
    EXPECT_EQ(test::readFile(f->comparisonHeader), keptHeader);

    // A new single test, then the view again.
    std::string newCurve;
    // 101 equal numbers, one for each point of the curve, so the new test cannot be mistaken for
    // the earlier one.
    for (int i = 0; i < 101; ++i) newCurve += "-1.000000\n";
    test::writeFile(f->curve, newCurve);
    test::writeFile(f->values, test::linesOf(std::vector<std::string>(16, "-1.0")));
    test::writeFile(f->header, test::fixtureHeader("3000", "C.NEW"));
    const ChartDescription chart = *singleTestViewChart(TestKind::FrequencyResponse);
    test::drawFromWorkingFiles(*station, chart);
    // Drawing stores the points it used in the station under the chart's title, so the curves can
    // be compared as numbers and not only as pixels.
    const ChartPointArrays& points = station->chartPoints().at(chart.sources.title);
    std::vector<float> earlier(101);
    {
        std::vector<std::string> lines;
        std::istringstream in(keptCurve);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        // A curve file runs opposite to the chart's points: its first line belongs to point 100
        // and its last, the 101st, to point 0.
        for (size_t i = 0; i < 101; ++i) earlier[100 - i] = std::stof(lines[i]);
    }
    EXPECT_EQ(points.master, earlier) << "the comparison curve is the earlier test";
    EXPECT_EQ(points.test, std::vector<float>(101, -1.0f));
    const Framebuffer& fb = station->display().graphics;
    // The first four characters of the first kept value. They cover x 492 to 523, and labelAt also
    // wants the cell up to 531 free of colour 2; the current test's value starts after that, at
    // 536, in colour 4.
    EXPECT_TRUE(test::labelAt(fb, 492, 205, test::readFile(f->comparisonValues).substr(0, 4), 2));
    EXPECT_TRUE(test::labelAt(fb, 536, 205, "-1.0", 4));
    EXPECT_TRUE(test::labelAt(fb, 434, 167, "A.JONES", 2)) << "the earlier test's operator in the comparison column";
    EXPECT_TRUE(test::labelAt(fb, 523, 167, "C.NEW", 4));
}

TEST(SingleTestView, AFailedCopyUnderMLeavesThatFileAndMakesTheOthers) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    const auto f = files::singleTestFiles(TestKind::ThirdHarmonic);
    auto station = test::makeTestStation({.keys = "M"});
    // Drawn once while all files are there, which fills the station's chart points; only then is
    // the curve file removed, leaving the copy without a source.
    test::drawFromWorkingFiles(*station, *singleTestViewChart(TestKind::ThirdHarmonic));
    fs::remove(f->curve);
    const std::string oldComparison = test::readFile(f->comparisonCurve);
    EXPECT_EQ(showSingleTestView(*station, TestKind::ThirdHarmonic), Outcome::ShowMenu);
    EXPECT_EQ(test::readFile(f->comparisonCurve), oldComparison);
    // The three copies are independent: a missing curve does not keep the values and the header
    // from being copied.
    EXPECT_EQ(test::readFile(f->comparisonValues), test::readFile(f->values));
    EXPECT_EQ(test::readFile(f->comparisonHeader), test::readFile(f->header));
}

// The view says "TEST INCOMPLETE: NO RESULTS": the files beside the header are another run's.
TEST(SingleTestView, MOnAnIncompleteTestKeepsTheComparisonAsItWas) {
    for (const View& view : Views) {
        SCOPED_TRACE(view.title);
        test::ScopedStationDirectory dir;
        test::writeChartFixtures();
        const auto f = files::singleTestFiles(view.kind);
        // The mark goes into the current test's header. The comparison files read below are not
        // touched by it, so all three can be compared before and after.
        ASSERT_TRUE(markTestIncomplete(f->header));
        const std::string curve = test::readFile(f->comparisonCurve), values = test::readFile(f->comparisonValues),
                          header = test::readFile(f->comparisonHeader);
        auto station = test::makeTestStation({.keys = "M"});
        EXPECT_EQ(showSingleTestView(*station, view.kind), Outcome::ShowMenu);
        EXPECT_EQ(test::readFile(f->comparisonCurve), curve);
        EXPECT_EQ(test::readFile(f->comparisonValues), values);
        EXPECT_EQ(test::readFile(f->comparisonHeader), header);
    }
}

TEST(SingleTestView, TheDropoutViewShowsElevenOfTwentySevenLines) {
    test::ScopedStationDirectory dir;
    test::writeChartFixtures();
    const auto f = files::singleTestFiles(TestKind::Dropout);
    std::vector<std::string> lines;
    // Each line holds its own number, so a point or label shows which line it came from.
    for (int i = 1; i <= 27; ++i) lines.push_back(std::to_string(i));
    test::writeFile(f->curve, test::linesOf(lines));
    test::writeFile(f->values, test::linesOf(lines));
    auto station = test::makeTestStation();
    const ChartDescription chart = *singleTestViewChart(TestKind::Dropout);
    test::drawFromWorkingFiles(*station, chart);
    EXPECT_EQ(station->chartPoints().at(chart.sources.title).test,
              (std::vector<float>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    const Framebuffer& fb = station->display().graphics;
    EXPECT_TRUE(test::labelAt(fb, 498, 234, "1", 4));
    EXPECT_TRUE(test::labelAt(fb, 498, 330, "11", 4));
    // Two character cells in the value column must hold no ink in the test's colour, so no further
    // value has been written in that row.
    for (int y = labelY(0.71); y < labelY(0.71) + 8; ++y)
        for (int x = 498; x < 514; ++x) EXPECT_NE(fb.pixel(x, y), 4);
}

TEST(SingleTestView, KindsWithoutAViewReadNoKey) {
    test::ScopedStationDirectory dir;
    auto station = test::makeTestStation({.keys = "x"});
    EXPECT_EQ(showSingleTestView(*station, TestKind::MaximumOutput), Outcome::ShowMenu);
    EXPECT_EQ(showSingleTestView(*station, TestKind::FlutterWow), Outcome::ShowMenu);
    // Both calls share one key. It is still waiting after them, so neither call read it before
    // returning to the menu.
    EXPECT_FALSE(station->keys().empty());
}

} // namespace
} // namespace qvn
