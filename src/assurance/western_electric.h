#pragma once
// The Western Electric rules on an individuals chart: the points of a series
// that say the process moved, each with the rule that says so. One module for
// every reader: the `spc` command and the web view's trends.
#include <cstddef>
#include <string_view>
#include <vector>

namespace qvn {

enum class WesternElectricRule {
    BeyondThreeSigma = 1,  // one point beyond 3σ
    TwoOfThreeBeyondTwo,   // two of three in a row beyond 2σ, on one side
    FourOfFiveBeyondOne,   // four of five in a row beyond 1σ, on one side
    EightOnOneSide,        // eight in a row on one side of the centre line
};

struct RuleFlag {
    size_t point = 0; // index into the series
    WesternElectricRule rule = WesternElectricRule::BeyondThreeSigma;
    bool operator==(const RuleFlag&) const = default;
};

// Every point that completes a rule, in the order of the points and, at one
// point, of the rules. A run flags the point that completes it and each later
// point that keeps it going; a point of rules 2 and 3 is flagged only when it
// is itself one of those beyond. Nothing for sigma 0 or less.
std::vector<RuleFlag> westernElectricFlags(const std::vector<double>& values, double centre, double sigma);

// The rules of each point, in the order of the points (none for every point when sigma is 0 or less).
std::vector<std::vector<WesternElectricRule>> rulesByPoint(const std::vector<double>& values, double centre,
                                                           double sigma);

// "WE1 one point beyond 3σ", ... "WE4 eight in a row on one side".
std::string_view ruleText(WesternElectricRule rule);
// 1 to 4.
int ruleNumber(WesternElectricRule rule);

} // namespace qvn
