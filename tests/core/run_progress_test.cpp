/*
 * Checks the estimate of the time left in a run: the fixed waits still to come, plus the average
 * length of the measurements already seen for each one outstanding. Before the first is over, a
 * guessed length takes the place of the average. begin sets the plan and has to come before
 * measured and waited, which report progress.
 */
#include "core/run_progress.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

struct EstimateCase {
    const char* name;
    std::vector<uint64_t> measuredMs; // measurements already over
    uint64_t waitedMs;                // fixed waits over
    uint64_t measuringMs;             // of the measurement running now
    uint64_t expectedLeftMs;
};

class RunProgressEstimate : public ::testing::TestWithParam<EstimateCase> {};

// A run of 600 s of fixed waits and four measurements.
TEST_P(RunProgressEstimate, FixedWaitsLeftPlusTheMeasurementsAsLongAsThoseSeen) {
    RunProgress progress;
    progress.begin({6, 600000, 4});
    for (uint64_t ms : GetParam().measuredMs) progress.measured(ms);
    progress.waited(GetParam().waitedMs);
    EXPECT_EQ(progress.estimatedLeftMs(GetParam().measuringMs, 0), GetParam().expectedLeftMs);
}

// Lengths of 20000 and 40000 average 30000. With 100000 waited and 10000 spent on the third
// measurement, 500000 + 2 * 30000 - 10000 = 550000 is left. A measurement past the average, such
// as 90000 against 20000, counts as nothing left and not as a negative share. Waits beyond the
// plan are cut off at zero likewise.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunProgressEstimate,
    ::testing::Values(EstimateCase{"AtTheStartMeasurementsAreGuessed", {}, 0, 0, 600000 + 4 * RunProgress::FirstMeasurementGuessMs},
                      EstimateCase{"SeenMeasurementsSetTheRest", {20000, 40000}, 100000, 0, 500000 + 2 * 30000},
                      EstimateCase{"TheRunningMeasurementHasUsedSomeOfItsShare", {20000, 40000}, 100000, 10000, 500000 + 50000},
                      EstimateCase{"ALongMeasurementIsTakenToEndSoon", {20000}, 0, 90000, 600000 + 2 * 20000},
                      EstimateCase{"AllDoneIsNothingLeft", {1, 1, 1, 1}, 600000, 0, 0},
                      EstimateCase{"MoreWaitedThanPlannedIsNothingLeft", {1, 1, 1, 1}, 700000, 0, 0}),
    [](const ::testing::TestParamInfo<EstimateCase>& info) { return std::string(info.param.name); });

TEST(RunProgress, APartOfTheFixedWaitNowRunningCounts) {
    RunProgress progress;
    progress.begin({1, 300000, 0});
    // The wait now running is passed in and not yet reported by waited: 300000 - 120000.
    EXPECT_EQ(progress.estimatedLeftMs(0, 120000), 180000u);
    EXPECT_TRUE(progress.estimates());
    progress.begin({1, 0, 1});
    EXPECT_FALSE(progress.estimates());
}

} // namespace
} // namespace qvn
