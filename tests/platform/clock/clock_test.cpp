/*
 * Checks that a virtual clock jumps to the end of a wait at no real cost, that a scaled clock
 * shortens waits by its factor, and that a malformed or out-of-range specification throws.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(Clock, VirtualTimeMovesOnlyWhenAWaitIsOver) {
    auto clock = makeClock("virtual", 500);
    EXPECT_EQ(clock->nowMs(), 500u);
    EXPECT_EQ(clock->realTimeUntil(300000).count(), 0);
    clock->reached(300500);
    EXPECT_EQ(clock->nowMs(), 300500u);
    // A time already past must not turn the clock back.
    clock->reached(10);
    EXPECT_EQ(clock->nowMs(), 300500u);
}

TEST(Clock, ScaledClockNeedsAHundredthOfTheRealTime) {
    auto clock = makeClock("scaled:100");
    // 300000 ms at scale 100 is 3000 ms. The lower bound leaves room for time passing between the
    // two clock calls.
    auto left = clock->realTimeUntil(clock->nowMs() + 300000);
    EXPECT_LE(left, std::chrono::seconds(3) + std::chrono::milliseconds(1));
    EXPECT_GT(left, std::chrono::milliseconds(2900));
}

TEST(Clock, UnknownSpecificationsAreRefused) {
    for (const char* choice : {"", "fast", "scaled:", "scaled:0", "scaled:-2", "scaled:3x"})
        EXPECT_THROW(makeClock(choice), std::invalid_argument) << choice;
}

TEST(Clock, ScaleOutsideItsRangeIsRefused) {
    // Infinity, NaN and hexadecimal floats are valid number syntax, so parsing alone does not
    // refuse them. The limits 0.001 and 10000 themselves are allowed.
    for (const char* choice : {"scaled:1e20", "scaled:inf", "scaled:nan", "scaled:0x1p80", "scaled:10001",
                               "scaled:0.0009"})
        EXPECT_THROW(makeClock(choice), std::invalid_argument) << choice;
    for (const char* choice : {"scaled:0.001", "scaled:10000", "scaled:1e3"})
        EXPECT_NO_THROW(makeClock(choice)) << choice;
}

} // namespace
} // namespace qvn
