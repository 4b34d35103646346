/*
 * Checks how the numbers of a curve file are laid out on a chart's points. The file is read by
 * readCurveNumbers and spread by fillChartPoints, which runs backwards from the last point and
 * takes as many numbers as there are points. The tests cover files that are too long, too short,
 * empty, missing or broken off by a word.
 */
#include "charts/chart_points.h"

#include "results/working_file_io.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace qvn {
namespace {

// A curve file as the working-file reader takes it, onto a chart's points.
CurveRead readCurveFile(const std::string& name, std::span<float> points) {
    return fillChartPoints(readCurveNumbers(name), points);
}

// Lines "1.5", "2.5" and so on, so a value tells its line number.
std::string countingLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + ".5\n";
    return text;
}

TEST(ReadCurveFile, TheFirstNumberBecomesTheLastPoint) {
    test::ScopedStationDirectory dir;
    test::writeFile("c.qvn", "1.0\r\n2.0\r\n3.0\r\n");
    // The start value of -1 is in no file, so a point left unfilled would show.
    std::vector<float> points(3, -1);
    readCurveFile("c.qvn", points);
    EXPECT_EQ(points, (std::vector<float>{3, 2, 1}));
}

TEST(ReadCurveFile, ReadsOnlyTheFirstNumbersWhenTheFileHoldsMore) {
    test::ScopedStationDirectory dir;
    test::writeFile("dp.qvn", countingLines(37));
    std::vector<float> points(11);
    readCurveFile("dp.qvn", points);
    EXPECT_EQ(points.front(), 11.5f) << "number 11 at the first point";
    EXPECT_EQ(points.back(), 1.5f) << "number 1 at the last point";
}

TEST(ReadCurveFile, AShortFileRepeatsItsLastNumberIntoTheLowerPoints) {
    test::ScopedStationDirectory dir;
    test::writeFile("c.qvn", "-1.5\n-2.5\n");
    std::vector<float> points(5, 9);
    readCurveFile("c.qvn", points);
    EXPECT_EQ(points, (std::vector<float>{-2.5, -2.5, -2.5, -2.5, -1.5}));
}

TEST(ReadCurveFile, AFileWithoutNumbersLeavesNoPointToDrawAndAMissingFileLeavesThePoints) {
    test::ScopedStationDirectory dir;
    std::vector<float> points(4, 7);
    // The result tells the two cases apart: a missing file keeps the old points, while a file
    // without numbers overwrites them with values that are not finite.
    EXPECT_EQ(readCurveFile("missing.qvn", points), CurveRead::NotOpened);
    EXPECT_EQ(points, (std::vector<float>(4, 7)));
    test::writeFile("empty.qvn", "\n\n");
    EXPECT_EQ(readCurveFile("empty.qvn", points), CurveRead::NoData);
    EXPECT_TRUE(std::none_of(points.begin(), points.end(), [](float p) { return std::isfinite(p); }))
        << "never a flat curve at 0";
}

TEST(ReadCurveFile, AWordEndsTheReadingAndTheLastNumberFillsTheRest) {
    test::ScopedStationDirectory dir;
    // A dropout count the test set could not give: not zero dropouts.
    test::writeFile("dp.qvn", "4\n2\nN\n9\n");
    // Reading ends at the N, so the 9 after it is never used: 4 goes to the last point and 2 to
    // the four before it.
    std::vector<float> points(5, -1);
    EXPECT_EQ(readCurveFile("dp.qvn", points), CurveRead::Numbers);
    EXPECT_EQ(points, (std::vector<float>{2, 2, 2, 2, 4}));
}

} // namespace
} // namespace qvn
