/*
 * Checks individualsLimits, which sets limits three sigma either side of the mean with sigma taken
 * from the average moving range, and rulesByPoint, which lists for each point the rules it sets
 * off. Two points are the fewest that have a moving range, so shorter series give no limits. In
 * both functions a value exactly on a limit counts as inside.
 */
#include "assurance/control_limits.h"
#include "assurance/western_electric.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(IndividualsLimits, SigmaComesFromTheAverageMovingRange) {
    // Moving ranges 2, 2, 2, 2: average 2, sigma 2 / 1.128.
    const auto limits = individualsLimits({10, 12, 10, 12, 10});
    ASSERT_TRUE(limits);
    EXPECT_DOUBLE_EQ(limits->mean, 10.8);
    EXPECT_DOUBLE_EQ(limits->sigma, 2 / MovingRangeD2);
    EXPECT_DOUBLE_EQ(limits->upper, 10.8 + 3 * 2 / MovingRangeD2);
    EXPECT_DOUBLE_EQ(limits->lower, 10.8 - 3 * 2 / MovingRangeD2);
}

TEST(IndividualsLimits, AJumpFarFromTheRestIsOutside) {
    std::vector<double> values(20, 5.0);
    // Alternates 4.9 and 5.1, so 19 moving ranges are 0.2 and the step to 9.0 adds one of 3.9.
    // Their average is 7.7 / 20 = 0.385 and sigma about 0.341; with a mean of about 5.19 the upper
    // limit is near 6.21.
    for (size_t k = 0; k < values.size(); ++k) values[k] += (k % 2 ? 0.1 : -0.1);
    values.push_back(9.0);
    const auto limits = individualsLimits(values);
    ASSERT_TRUE(limits);
    EXPECT_TRUE(limits->outside(9.0));
    EXPECT_FALSE(limits->outside(5.1));
    EXPECT_FALSE(limits->outside(4.9));
}

TEST(IndividualsLimits, EqualPointsHaveLimitsOnTheMean) {
    const auto limits = individualsLimits({3, 3, 3});
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->lower, 3);
    EXPECT_EQ(limits->upper, 3);
    EXPECT_FALSE(limits->outside(3));
}

TEST(IndividualsLimits, FewerThanTwoPointsHaveNone) {
    EXPECT_FALSE(individualsLimits({}));
    EXPECT_FALSE(individualsLimits({1.5}));
}

TEST(ControlLimits, RuleOneFlagsEachPointBeyondThreeSigmaAndNoOther) {
    const std::vector<double> values = {10, 13, 13.01, 6.99, 7, 12};
    // Centre 10 and sigma 1 put the limits at 7 and 13. Points 1 and 2 also lie beyond two sigma
    // on one side, so the search below looks for rule 1 alone.
    const auto rules = rulesByPoint(values, 10, 1);
    std::vector<size_t> beyond;
    for (size_t k = 0; k < rules.size(); ++k)
        if (std::find(rules[k].begin(), rules[k].end(), WesternElectricRule::BeyondThreeSigma) != rules[k].end())
            beyond.push_back(k);
    EXPECT_EQ(beyond, (std::vector<size_t>{2, 3})) << "exactly at 3 sigma is inside";
}

} // namespace
} // namespace qvn
