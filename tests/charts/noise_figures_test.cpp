/*
 * Checks the lowest noise, the highest noise and the signal to noise ratio worked out from a file
 * of 31 band levels. Each test writes a small file into its own station directory and passes the
 * file name, so reading and arithmetic are tested together. Missing lines and missing files are
 * part of the contract: they count as zero.
 */
#include "charts/noise_figures.h"

#include "charts/significant_digits.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

TEST(NoiseFigures, ThirtyOneBandsOfMinus64GiveTheRatio78_10508) {
    test::ScopedStationDirectory dir;
    // Each band adds the square root of 64, so the sum is 31 * 8 = 248 and the ratio is 1230 /
    // sqrt(248) = 78.10508.
    test::writeFile("sn.qvn", repeated("-64.0", 31));
    EXPECT_EQ(signalToNoiseText("sn.qvn"), "78.10508");
}

TEST(NoiseFigures, LowestAndHighestAreWrittenWithThreeDigits) {
    test::ScopedStationDirectory dir;
    test::writeFile("sn.qvn", "-70.4\n" + repeated("-72.0", 14) + "-81.9\n" + repeated("-70.0", 14) + "-65.0\n");
    const NoiseExtremes e = noiseExtremes("sn.qvn");
    EXPECT_EQ(formatSignificant(e.lowest, NoiseExtremeDigits), "-81.9");
    EXPECT_EQ(formatSignificant(e.highest, NoiseExtremeDigits), "-65.");
}

TEST(NoiseFigures, AMissingLineCountsZeroSoTheHighestNoiseIsZero) {
    test::ScopedStationDirectory dir;
    test::writeFile("sn.qvn", repeated("-70.0", 30));
    // The 31st band is read as 0, which lies above every negative level; the lowest is not
    // affected.
    EXPECT_EQ(noiseExtremes("sn.qvn").highest, 0.0f);
    EXPECT_EQ(noiseExtremes("sn.qvn").lowest, -70.0f);
    const NoiseExtremes missing = noiseExtremes("missing.qvn");
    EXPECT_EQ(missing.lowest, 0.0f);
    EXPECT_EQ(missing.highest, 0.0f);
}

TEST(NoiseFigures, ASumOfZeroShowsNoRatio) {
    test::ScopedStationDirectory dir;
    EXPECT_EQ(signalToNoiseRatio("missing.qvn"), std::nullopt);
    EXPECT_EQ(signalToNoiseText("missing.qvn"), "--");
    // A full file of zeros must give the same result as no file, since the division would be by
    // zero in both cases.
    test::writeFile("zero.qvn", repeated("0.000", 31));
    EXPECT_EQ(signalToNoiseText("zero.qvn"), "--");
}

TEST(NoiseFigures, TheRatioTakesIntegerPartsAndAnExponentShiftsTheLaterPieces) {
    test::ScopedStationDirectory dir;
    // 72.9 counts 72; "1.5E-03" is cut at its minus sign into "1.5E" (1) and "03" (3).
    test::writeFile("sn.qvn", "-72.9\n-1.5E-03\n" + repeated("-64.0", 29));
    // The split line fills two of the 31 places, so only 28 of the 29 lines of -64.0 are counted,
    // each adding 8.
    const double expected = 1230 / std::sqrt(std::sqrt(72.0) + 1 + std::sqrt(3.0) + 28 * 8);
    ASSERT_TRUE(signalToNoiseRatio("sn.qvn"));
    EXPECT_DOUBLE_EQ(*signalToNoiseRatio("sn.qvn"), expected);
}

} // namespace
} // namespace qvn
