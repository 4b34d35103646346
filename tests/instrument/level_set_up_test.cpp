/*
 * Gives levelSetUp different replies to BL on the simulated bench and checks the level command it
 * works out, along with the full order of commands and waits. A separate test makes one command
 * fail and checks that nothing follows it.
 */
#include "instrument/level_set_up.h"

#include "instrument/bench_station.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::BenchStation;

struct LevelCase {
    const char* name;
    const char* reply; // the test set's answer to "BL"
    double offsetDb;
    const char* command;
};

class LevelSetUpTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelSetUpTest, SendsTheLevelPlusOffsetAfterSixteenSecondsOfWaiting) {
    // The reply is pasted into the JSON unescaped, so a case must not contain quotes, backslashes
    // or line breaks.
    BenchStation station(std::string(R"({"replies": {"BL": ")") + GetParam().reply + R"("}})");
    levelSetUp(station.bench(), GetParam().offsetDb);
    EXPECT_EQ(station.operations(), test::levelSetUpLines(GetParam().command));
    EXPECT_EQ(station.delayedMs(), 16000u);
}

// The level is the third piece between commas, so -3.2 plus 6.0 gives AT2.8dB. Whole numbers keep
// a bare point, as in AT16.dB, and -5.95 plus 6.0 gives 0.05, written 5.e-002 with a three-digit
// exponent. An empty reply or one with too few pieces counts as level 0, which leaves the offset
// alone: AT6.dB.
INSTANTIATE_TEST_SUITE_P(
    Replies, LevelSetUpTest,
    ::testing::Values(LevelCase{"MinusThreePointTwo", "LT,+0.0,-3.2dBm", 6.0, "AT2.8dB"},
                      LevelCase{"Ten", "LT,+0.0,10dBm", 6.0, "AT16.dB"},
                      LevelCase{"Zero", "LT,+0.0,0dBm", 6.0, "AT6.dB"},
                      LevelCase{"LevelOfFiveHundredths", "LT,+0.0,-5.95dBm", 6.0, "AT5.e-002dB"},
                      LevelCase{"LevelOfZero", "LT,+0.0,-6dBm", 6.0, "AT0.dB"},
                      LevelCase{"NoReply", "", 6.0, "AT6.dB"},
                      LevelCase{"TooFewPieces", "LT,-3.2", 6.0, "AT6.dB"},
                      LevelCase{"SingleSpectralNoiseOffset", "LT,+0.0,-3.2dBm", 8.0, "AT4.8dB"}), test::CaseName{});

TEST(LevelSetUpFailureTest, AFailedCommandEndsTheSetUpAtOnce) {
    BenchStation station(R"({"failures": [{"op": "gpibOutput", "addr": "28", "data": "AT10dB", "nth": 1}]})");
    levelSetUp(station.bench(), StandardLevelOffsetDb);
    EXPECT_EQ(station.operations(), (std::vector<std::string>{"delay 1000", "remote 28", "delay 1000",
                                                              "out 28 LTACSNSB", "delay 3000", "out 28 AT10dB failed"}));
}

} // namespace
} // namespace qvn
