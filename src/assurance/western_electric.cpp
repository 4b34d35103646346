/*
 * Sorts a value to one side of a band around the centre line, and builds all four rules on that
 * one test. Each rule looks backwards from the point being flagged, so later values never change
 * earlier flags. The per-point table is a regrouping of the flat flag list.
 */
#include "assurance/western_electric.h"

#include <cmath>

namespace qvn {

namespace {

// +1 above centre + k·sigma, -1 below centre - k·sigma, 0 within.
int zoneSide(double value, double centre, double sigma, double k) {
    if (value > centre + k * sigma) return 1;
    if (value < centre - k * sigma) return -1;
    return 0;
}

// At least `needed` of the `window` points ending at `last` beyond k·sigma on the side of the last one.
bool windowBeyond(const std::vector<double>& values, size_t last, size_t window, size_t needed, double centre,
                  double sigma, double k) {
    const int side = zoneSide(values[last], centre, sigma, k);
    // The window has to fit before the series can be indexed: with window 3 and last 1, 2 < 3 ends
    // it here, where last + 1 - window would wrap round as an unsigned number.
    if (side == 0 || last + 1 < window) return false;
    size_t beyond = 0;
    for (size_t i = last + 1 - window; i <= last; ++i)
        if (zoneSide(values[i], centre, sigma, k) == side) ++beyond;
    return beyond >= needed;
}

bool eightOnOneSide(const std::vector<double>& values, size_t last, double centre) {
    if (last < 7) return false;
    // With sigma and k both 0 the band shrinks to the centre line itself, so a value exactly on it
    // gives 0 and breaks the run.
    const int side = zoneSide(values[last], centre, 0, 0);
    if (side == 0) return false;
    for (size_t i = last - 7; i < last; ++i)
        if (zoneSide(values[i], centre, 0, 0) != side) return false;
    return true;
}

} // namespace

std::vector<RuleFlag> westernElectricFlags(const std::vector<double>& values, double centre, double sigma) {
    std::vector<RuleFlag> flags;
    // Written as a negation so that a NaN sigma ends here too.
    if (!(sigma > 0)) return flags;
    for (size_t i = 0; i < values.size(); ++i) {
        if (zoneSide(values[i], centre, sigma, 3) != 0) flags.push_back({i, WesternElectricRule::BeyondThreeSigma});
        if (windowBeyond(values, i, 3, 2, centre, sigma, 2))
            flags.push_back({i, WesternElectricRule::TwoOfThreeBeyondTwo});
        if (windowBeyond(values, i, 5, 4, centre, sigma, 1))
            flags.push_back({i, WesternElectricRule::FourOfFiveBeyondOne});
        if (eightOnOneSide(values, i, centre)) flags.push_back({i, WesternElectricRule::EightOnOneSide});
    }
    return flags;
}

std::vector<std::vector<WesternElectricRule>> rulesByPoint(const std::vector<double>& values, double centre,
                                                           double sigma) {
    std::vector<std::vector<WesternElectricRule>> rules(values.size());
    for (const RuleFlag& flag : westernElectricFlags(values, centre, sigma)) rules[flag.point].push_back(flag.rule);
    return rules;
}

std::string_view ruleText(WesternElectricRule rule) {
    switch (rule) {
    case WesternElectricRule::BeyondThreeSigma: return "WE1 one point beyond 3σ";
    case WesternElectricRule::TwoOfThreeBeyondTwo: return "WE2 two of three beyond 2σ on one side";
    case WesternElectricRule::FourOfFiveBeyondOne: return "WE3 four of five beyond 1σ on one side";
    // Leaves the switch for the return below, which also gives the function a value on every path.
    case WesternElectricRule::EightOnOneSide: break;
    }
    return "WE4 eight in a row on one side";
}

int ruleNumber(WesternElectricRule rule) { return static_cast<int>(rule); }

} // namespace qvn
