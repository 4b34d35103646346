/*
 * Checks how a data range becomes an axis with round limits, a tick step and a number of decimals,
 * and how its ticks are then written as labels.
 */
#include "platform/pgchart/value_axis.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(ValueAxis, ScalesToNiceTicksAroundTheData) {
    struct Case {
        double lowest, highest;
        double low, high, step;
        int decimals;
    };
    // Limits move outwards to whole steps: -3.2 to 1.4 with step 1 gives -4 to 2. A range of a
    // single value is widened on both sides, so 5 alone gives 4.4 to 5.6 and the axis keeps some
    // height.
    const Case cases[] = {
        {-3.2, 1.4, -4, 2, 1, 0},       {0, 100, 0, 100, 20, 0},   {-81.9, -65.0, -85, -65, 5, 0},
        {0.12, 0.87, 0, 1, 0.2, 1}, {1, 21, 0, 25, 5, 0},      {5, 5, 4.4, 5.6, 0.2, 1},
        {0, 0, -1, 1, 0.5, 1},          {-64, -64, -75, -55, 5, 0},
    };
    for (const Case& c : cases) {
        ValueAxis axis = scaleValueAxis(c.lowest, c.highest);
        SCOPED_TRACE(testing::Message() << c.lowest << ".." << c.highest);
        EXPECT_NEAR(axis.low, c.low, 1e-9);
        EXPECT_NEAR(axis.high, c.high, 1e-9);
        EXPECT_NEAR(axis.step, c.step, 1e-12);
        EXPECT_EQ(axis.decimals, c.decimals);
        EXPECT_LE(axis.low, c.lowest);
        EXPECT_GE(axis.high, c.highest);
    }
}

TEST(ValueAxis, TickLabelsUseTheStepsDecimalsAndNeverShowMinusZero) {
    ValueAxis axis = scaleValueAxis(-0.3, 0.5);
    std::vector<std::string> labels;
    for (double t : axis.ticks()) labels.push_back(axis.tickLabel(t));
    // The step is 0.2, so every label has one decimal, and the tick at zero must read 0.0 without
    // a sign.
    EXPECT_EQ(labels, (std::vector<std::string>{"-0.4", "-0.2", "0.0", "0.2", "0.4", "0.6"}));
}

} // namespace
} // namespace qvn
