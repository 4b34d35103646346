/*
 * Checks the three averages taken over consecutive groups of seven lines of a value file,
 * including short and missing files.
 */
#include "charts/compression_averages.h"

#include "charts/significant_digits.h"
#include "support/test_station.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

std::array<std::string, 3> texts(const std::array<float, 3>& averages) {
    return {formatSignificant(averages[0], 2), formatSignificant(averages[1], 2), formatSignificant(averages[2], 2)};
}

TEST(CompressionAverages, LinesOneToTwentyOneGiveFourElevenAndEighteen) {
    test::ScopedStationDirectory dir;
    std::string lines;
    // The groups are 1 to 7, 8 to 14 and 15 to 21, with sums 28, 77 and 126; divided by seven they
    // give 4, 11 and 18.
    for (int i = 1; i <= 21; ++i) lines += std::to_string(i) + "\n";
    test::writeFile("mx.qvn", lines);
    EXPECT_EQ(texts(compressionAverages("mx.qvn")), (std::array<std::string, 3>{"4.", "11", "18"}));
}

TEST(CompressionAverages, MissingLinesAndFilesCountAsZero) {
    test::ScopedStationDirectory dir;
    // The tenth line has leading blanks, a sign and a unit and must still read as 7. The divisor
    // stays seven although the second group has only three lines, and the empty third group gives
    // 0.
    test::writeFile("short.qvn", "7\n7\n7\n7\n7\n7\n7\n14\n0.000\n  +7dB\n");
    const auto averages = compressionAverages("short.qvn");
    EXPECT_FLOAT_EQ(averages[0], 7.0f);
    EXPECT_FLOAT_EQ(averages[1], 3.0f) << "14 + 0 + 7 over seven lines";
    EXPECT_EQ(averages[2], 0.0f);
    EXPECT_EQ(compressionAverages("missing.qvn"), (std::array<float, 3>{0, 0, 0}));
}

} // namespace
} // namespace qvn
