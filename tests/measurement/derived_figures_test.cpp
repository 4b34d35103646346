/*
 * Checks the figures computed from value rows: averages of groups of seven, the noise extremes and
 * ratio, and the dropout total. Value text is turned into rows by the same parser and row table
 * that the program code provides, then handed to the calculation. The rule running through the
 * tests is that incomplete data gives no figure instead of a wrong one.
 */
#include "measurement/derived_figures.h"

#include "charts/significant_digits.h"
#include "measurement/value_reading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvn {
namespace {

// Marks the values as read and parses as many rows as the kind's table has. A default
// MeasurementData stands for the case without a value file.
MeasurementData dataOf(TestKind kind, const std::string& valueFile) {
    MeasurementData data;
    data.valuesRead = true;
    data.rows = valueRows(valueFile, rowTable(kind).rows.size());
    return data;
}

std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// Rows 1 to 7 average 4, rows 8 to 14 average 11 and rows 15 to 21 average 18. With distinct
// values, a group shifted by one row would change the result.
TEST(CompressionAverages, RowsOneToTwentyOneGiveFourElevenAndEighteen) {
    std::string lines;
    for (int i = 1; i <= 21; ++i) lines += std::to_string(i) + "\n";
    const auto averages = compressionAverages(dataOf(TestKind::MaximumOutput, lines));
    ASSERT_TRUE(averages[0] && averages[1] && averages[2]);
    EXPECT_EQ(formatSignificant(*averages[0], 2), "4.");
    EXPECT_EQ(formatSignificant(*averages[1], 2), "11");
    EXPECT_EQ(formatSignificant(*averages[2], 2), "18");
}

// A missing row or a mark of no data is no number: its group has none, never an average that counts it as 0.
TEST(CompressionAverages, AGroupWithAMissingRowHasNoAverage) {
    // Gives 14 rows: seven 7s, then 14, the mark and five 7s. The first group is complete, the
    // second holds the mark and the third has no rows.
    const auto averages = compressionAverages(dataOf(TestKind::MaximumOutput, repeated("7", 7) + "14\nNODATA\n" + repeated("7", 5)));
    EXPECT_FLOAT_EQ(*averages[0], 7.0f);
    EXPECT_FALSE(averages[1]) << "a row without data";
    EXPECT_FALSE(averages[2]) << "rows 15 to 21 are missing";
    EXPECT_FALSE(compressionAverages(MeasurementData{})[0]) << "no value file at all";
}

TEST(NoiseFigures, ThirtyOneBandsOfMinus64GiveTheRatio78_10508) {
    // The root of 64 is 8, and 31 bands add up to 248; 1230 divided by the root of 248 is
    // 78.10508.
    const NoiseFigures figures = noiseFigures(dataOf(TestKind::SpectralNoise, repeated("-64.0", 31)));
    ASSERT_TRUE(figures.ratio);
    EXPECT_EQ(formatSignificant(*figures.ratio, 7), "78.10508");
}

TEST(NoiseFigures, LowestAndHighestAreWrittenWithThreeDigits) {
    // The extremes sit in the middle and at the end of the 31 rows, so a search that stops early
    // or keeps the first value is noticed.
    const NoiseFigures figures = noiseFigures(dataOf(
        TestKind::SpectralNoise, "-70.4\n" + repeated("-72.0", 14) + "-81.9\n" + repeated("-70.0", 14) + "-65.0\n"));
    EXPECT_EQ(formatSignificant(*figures.lowest, 3), "-81.9");
    EXPECT_EQ(formatSignificant(*figures.highest, 3), "-65.");
}

TEST(NoiseFigures, AMissingBandLeavesTheBlockWithoutFigures) {
    // One row short of the 31 bands.
    const NoiseFigures figures = noiseFigures(dataOf(TestKind::SpectralNoise, repeated("-70.0", 30)));
    EXPECT_FALSE(figures.highest) << "never a highest noise of 0 from a missing band";
    EXPECT_FALSE(figures.lowest);
    EXPECT_FALSE(figures.ratio);
}

TEST(NoiseFigures, ASumOfZeroShowsNoRatio) {
    EXPECT_FALSE(noiseFigures(MeasurementData{}).ratio);
    // All bands are present but their roots add up to 0, which cannot be a divisor. The highest
    // value is still reported, as 0 is a real reading here.
    const NoiseFigures zero = noiseFigures(dataOf(TestKind::SpectralNoise, repeated("0.000", 31)));
    EXPECT_FALSE(zero.ratio);
    EXPECT_EQ(zero.highest, 0.0f);
}

TEST(NoiseFigures, TheRatioTakesTheWholeDecibelsOfEachBand) {
    // 72.9 counts 72; an exponent is read as part of its number and moves no other band.
    const NoiseFigures figures = noiseFigures(dataOf(TestKind::SpectralNoise, "-72.9\n-1.5E-03\n" + repeated("-64.0", 29)));
    // The first band counts as 72, the second as 0 and the other 29 as 8 each, which gives a ratio
    // of about 79.3.
    const double expected = 1230 / std::sqrt(std::sqrt(72.0) + 0 + 29 * 8);
    ASSERT_TRUE(figures.ratio);
    EXPECT_DOUBLE_EQ(*figures.ratio, expected);
}

TEST(DropoutTotal, CountsEveryTimeRowOrNone) {
    EXPECT_EQ(dropoutTotal(dataOf(TestKind::Dropout, repeated("2", 11))), 22.0);
    // The eleventh row is a mark, so the result is no total rather than 20.
    EXPECT_FALSE(dropoutTotal(dataOf(TestKind::Dropout, repeated("2", 10) + "N\n")));
}

} // namespace
} // namespace qvn
