// The four Western Electric rules on series crafted around centre 0 and σ 1:
// each series sets off one rule alone, at the point that completes it, and a
// clean series none; the capability figures of series whose answers are
// worked out by hand.
#include "assurance/process_capability.h"
#include "assurance/western_electric.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using Rule = WesternElectricRule;

struct Case {
    const char* name;
    std::vector<double> series;
    std::vector<RuleFlag> flags;
};

const Case Cases[] = {
    {"clean: alternating within 1σ", {0.5, -0.5, 0.5, -0.5, 0.9, -0.9, 0.5, -0.5, 0.5, -0.5}, {}},
    {"rule 1: one point at 3.5σ", {0.5, -0.5, 3.5, -0.5, 0.5, -0.5}, {{2, Rule::BeyondThreeSigma}}},
    {"rule 1 below", {0.5, -0.5, -3.2, 0.5}, {{2, Rule::BeyondThreeSigma}}},
    {"rule 2: 2.5σ, 0.5σ, 2.5σ", {0.5, -0.5, 2.5, 0.5, 2.5, -0.5}, {{4, Rule::TwoOfThreeBeyondTwo}}},
    {"rule 2 needs one side: 2.5σ then -2.5σ", {0.5, -0.5, 2.5, -2.5, 0.5}, {}},
    {"rule 3: four of five beyond 1σ", {-0.5, 1.5, 1.5, 0.5, 1.5, 1.5, -0.5}, {{5, Rule::FourOfFiveBeyondOne}}},
    {"rule 3 below", {0.5, -1.5, -1.2, -1.9, 0.5, -1.5, 0.5}, {{5, Rule::FourOfFiveBeyondOne}}},
    {"rule 4: eight in a row above", {-0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, {{8, Rule::EightOnOneSide}}},
    {"rule 4 goes on: nine below", {0.5, -0.2, -0.2, -0.2, -0.2, -0.2, -0.2, -0.2, -0.2, -0.2},
     {{8, Rule::EightOnOneSide}, {9, Rule::EightOnOneSide}}},
    {"seven in a row are not eight", {-0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, -0.5}, {}},
};

TEST(WesternElectricRules, EachCraftedSeriesSetsOffItsRuleAloneAndACleanOneNone) {
    for (const Case& c : Cases) EXPECT_EQ(westernElectricFlags(c.series, 0, 1), c.flags) << c.name;
}

TEST(WesternElectricRules, TakeTheCentreAndSigmaTheyAreGiven) {
    // The rule 1 series, moved to centre 10 and stretched to σ 0.2.
    std::vector<double> moved;
    for (double v : Cases[1].series) moved.push_back(10 + 0.2 * v);
    EXPECT_EQ(westernElectricFlags(moved, 10, 0.2), Cases[1].flags);
    EXPECT_TRUE(westernElectricFlags(moved, 10, 0).empty()) << "no σ, no rule";
}

TEST(WesternElectricRules, NameTheirRule) {
    EXPECT_EQ(ruleText(Rule::BeyondThreeSigma), "WE1 one point beyond 3σ");
    EXPECT_EQ(ruleText(Rule::EightOnOneSide), "WE4 eight in a row on one side");
    EXPECT_EQ(ruleNumber(Rule::FourOfFiveBeyondOne), 3);
}

// 9, 11, 9, 11 ...: every moving range 2, so σ within = 2 / 1.128 = 1.773050;
// overall s of ten points alternating ±1 about the mean = sqrt(10 / 9) = 1.054093.
TEST(ProcessCapability, OfSeriesWorkedOutByHand) {
    const std::vector<double> centredSeries{9, 11, 9, 11, 9, 11, 9, 11, 9, 11};
    const auto centred = processCapability(centredSeries, {4.0, 16.0});
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->tests, 10u);
    EXPECT_DOUBLE_EQ(centred->mean, 10);
    EXPECT_NEAR(centred->sigmaWithin, 1.773050, 1e-6);
    EXPECT_NEAR(*centred->cp, 12 / (6 * 1.773050), 1e-6);  // 1.128000
    EXPECT_NEAR(*centred->cpk, 6 / (3 * 1.773050), 1e-6);  // the same, centred
    EXPECT_NEAR(*centred->pp, 12 / (6 * 1.054093), 1e-6);  // 1.897367
    EXPECT_NEAR(*centred->ppk, 6 / (3 * 1.054093), 1e-6);

    std::vector<double> shifted;
    for (double v : centredSeries) shifted.push_back(v + 1); // mean 11: 5 to the upper limit, 7 to the lower
    const auto off = processCapability(shifted, {4.0, 16.0});
    EXPECT_NEAR(*off->cp, 1.128000, 1e-6) << "Cp does not see where the process sits";
    EXPECT_NEAR(*off->cpk, 5 / (3 * 1.773050), 1e-6); // 0.940000

    const auto upperOnly = processCapability(shifted, {std::nullopt, 16.0});
    EXPECT_FALSE(upperOnly->cp) << "one limit: no Cp";
    EXPECT_NEAR(*upperOnly->cpk, 5 / (3 * 1.773050), 1e-6);
    const auto lowerOnly = processCapability(shifted, {4.0, std::nullopt});
    EXPECT_NEAR(*lowerOnly->cpk, 7 / (3 * 1.773050), 1e-6);

    EXPECT_FALSE(processCapability({10}, {4.0, 16.0})) << "one point has no moving range";
    EXPECT_FALSE(processCapability({10, 10, 10}, {4.0, 16.0})->cpk) << "σ 0: no capability figure";
}

} // namespace
} // namespace qvn
