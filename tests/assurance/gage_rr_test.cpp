// Gage R&R by the average-and-range method against answers worked out by
// hand: the AIAG MSA manual's (4th edition) own example, and a small study of
// two rolls, two operators and two trials.
#include "assurance/gage_rr.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// The manual's worked example (ten parts, three appraisers, three trials):
// R̄ = 0.3417 and X̄diff = 0.4446 give EV = 0.20188, AV = 0.22963 and GRR = 0.30575.
TEST(GageRandR, GivesTheManualsExampleFromItsSummary) {
    const GageRandR r = gageRandR(0.3417, 0.4446, 10, 3, 3, std::nullopt);
    EXPECT_NEAR(r.repeatability, 0.20188, 5e-6);
    EXPECT_NEAR(r.reproducibility, 0.22963, 5e-6);
    EXPECT_NEAR(r.grr, 0.30575, 5e-6);
    EXPECT_FALSE(r.percentTolerance) << "no tolerance, no percentage";
}

// Rolls A (0.2 dB) and B (0.7 dB), measured twice by each operator, raised by
// OP1: A +0.0 +0.2, B +0.1 +0.1; OP2: A +0.3 +0.4, B +0.2 +0.4.
//   cell ranges 0.2, 0.0, 0.1, 0.2: R̄ = 0.125; EV = 0.125 · 0.8862 = 0.110775
//   OP1's average 0.45 + 0.1 = 0.55, OP2's 0.45 + 0.325 = 0.775: X̄diff = 0.225
//   AV = sqrt((0.225 · 0.7071)² − 0.110775² / (2 · 2)) = sqrt(0.0253120 − 0.0030678) = 0.149145
//   GRR = sqrt(0.110775² + 0.149145²) = 0.185783; over a tolerance of ±1.0 dB:
//   %GRR = 100 · 6 · 0.185783 / 2.0 = 55.73 %: unacceptable.
const GageStudy HandStudy{{"A", "B"},
                          {"OP1", "OP2"},
                          {{{0.2, 0.4}, {0.5, 0.6}}, {{0.8, 0.8}, {0.9, 1.1}}}};

TEST(GageRandR, GivesTheHandComputedStudy) {
    const auto r = gageRandR(HandStudy, 2.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->parts, 2u);
    EXPECT_EQ(r->appraisers, 2u);
    EXPECT_EQ(r->trials, 2u);
    EXPECT_NEAR(r->averageRange, 0.125, 1e-12);
    EXPECT_NEAR(r->appraiserRange, 0.225, 1e-12);
    EXPECT_NEAR(r->repeatability, 0.110775, 1e-6);
    EXPECT_NEAR(r->reproducibility, 0.149145, 1e-6);
    EXPECT_NEAR(r->grr, 0.185783, 1e-6);
    EXPECT_NEAR(*r->percentTolerance, 55.7349, 1e-4);
    EXPECT_EQ(grrReading(*r->percentTolerance), "unacceptable");
}

TEST(GageRandR, TakesTheBalancedStudyWithinTheArchive) {
    GageStudy study = HandStudy;
    study.parts.push_back("C");
    study.trials.push_back({{1.0, 1.0, 1.0}, {1.0}});   // OP2 tested C once: C is left out
    study.trials[0][0].push_back(9.9);                   // a third trial of one cell: only the first two count
    const auto r = gageRandR(study, 2.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->parts, 2u);
    EXPECT_NEAR(r->grr, 0.185783, 1e-6);
    EXPECT_FALSE(gageRandR(GageStudy{{"A"}, {"OP1", "OP2"}, {{{1, 1}, {1, 1}}}}, 2.0)) << "one roll is no study";
}

TEST(GageRandR, HasNoReproducibilityWhenTheAppraisersDifferLessThanTheirRepeatabilityExplains) {
    // The appraisers' averages differ by 0.01; EV² / (n · r) is larger than (0.01 · 0.7071)².
    const auto r = gageRandR(GageStudy{{"A", "B"}, {"OP1", "OP2"}, {{{0, 1}, {0.02, 1}}, {{0, 1}, {0, 1}}}}, 2.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->reproducibility, 0);
    EXPECT_NEAR(r->grr, r->repeatability, 1e-12);
}

TEST(GageRandR, ReadsThePercentageAsPlantsDo) {
    const std::pair<double, const char*> cases[] = {
        {0, "acceptable"}, {9.99, "acceptable"}, {10, "marginal"}, {30, "marginal"}, {30.01, "unacceptable"}};
    for (const auto& [percent, reading] : cases) EXPECT_EQ(grrReading(percent), reading) << percent;
}

} // namespace
} // namespace qvn
