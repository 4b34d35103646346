/*
 * Covers the clocks chosen by a text: virtual time advances only through reached, scaled time runs
 * faster than real time, and other texts throw.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(Clock, VirtualTimeMovesOnlyWhenAWaitIsOver) {
    auto clock = makeClock("virtual", 500);
    EXPECT_EQ(clock->nowMs(), 500u);
    // The wait from 500 to 300000 costs no real time, and asking does not move the clock.
    EXPECT_EQ(clock->realTimeUntil(300000).count(), 0);
    clock->reached(300500);
    EXPECT_EQ(clock->nowMs(), 300500u);
    clock->reached(10);
    EXPECT_EQ(clock->nowMs(), 300500u);
}

TEST(Clock, ScaledClockNeedsAHundredthOfTheRealTime) {
    auto clock = makeClock("scaled:100");
    auto left = clock->realTimeUntil(clock->nowMs() + 300000);
    EXPECT_LE(left, std::chrono::seconds(3) + std::chrono::milliseconds(1));
    EXPECT_GT(left, std::chrono::milliseconds(2900));
}

TEST(Clock, UnknownSpecificationsAreRefused) {
    // A bare prefix, a zero or negative scale and trailing characters after the number are each
    // refused.
    for (const char* choice : {"", "fast", "scaled:", "scaled:0", "scaled:-2", "scaled:3x"})
        EXPECT_THROW(makeClock(choice), std::invalid_argument) << choice;
}

} // namespace
} // namespace qvn
