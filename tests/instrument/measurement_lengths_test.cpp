/*
 * Records measurement durations in a file and checks what can be looked up afterwards. Both tests
 * run in a scoped station directory, because the file is opened by a relative name and its exact
 * text is compared.
 */
#include "instrument/measurement_lengths.h"

#include "support/test_station.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvn {
namespace {

constexpr const char* LengthsFile = "measurement-lengths.qvn";

TEST(MeasurementLengths, KeepsTheShortestOfEachCommandInItsFile) {
    test::ScopedStationDirectory dir;
    EXPECT_EQ(shortestMeasurementMs(LengthsFile, "DOW3SB"), std::nullopt) << "no file: nothing seen";
    measurementTook(LengthsFile, "FRCP40HzLLW1O3SB", 25000);
    measurementTook(LengthsFile, "D3O4CP-10dBLLSB", 35000);
    measurementTook(LengthsFile, "FRCP40HzLLW1O3SB", 26000);
    measurementTook(LengthsFile, "D3O4CP-10dBLLSB", 34000);
    EXPECT_EQ(shortestMeasurementMs(LengthsFile, "FRCP40HzLLW1O3SB"), 25000u);
    EXPECT_EQ(shortestMeasurementMs(LengthsFile, "D3O4CP-10dBLLSB"), 34000u);
    EXPECT_EQ(shortestMeasurementMs(LengthsFile, "DOW3SB"), std::nullopt);
    // One line is left per command: 26000 did not replace 25000, while 34000 replaced 35000. The
    // lines come out ordered by command, although the FRCP one was recorded first.
    EXPECT_EQ(test::readFile(LengthsFile), "D3O4CP-10dBLLSB 34000\nFRCP40HzLLW1O3SB 25000\n");
}

TEST(MeasurementLengths, AnEmptyFileNameKeepsNothing) {
    test::ScopedStationDirectory dir;
    measurementTook("", "FRCP40HzLLW1O3SB", 25000);
    EXPECT_EQ(shortestMeasurementMs("", "FRCP40HzLLW1O3SB"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
} // namespace qvn
