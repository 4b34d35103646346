/*
 * Computes the six reply texts of a starter roll from smooth formulas, one value to a line.
 * starterReplies picks the constants of the base, and each generator turns them into a fixed
 * number of lines in a fixed order. Apart from the sweep, the lines carry no frequency or level,
 * so a value's place in the text is all that identifies it.
 */
#include "install/starter_master_replies.h"

#include <cmath>
#include <cstdio>

namespace qvn {

namespace {

// What tells the two starter rolls apart: a washed base loses a little more
// treble and is a little noisier.
struct StarterRoll {
    double trebleLossDb;
    double bassBumpDb;
    double distortionAtZeroDbPercent;
    double saturationDbm;
    double noiseFloorDb;
    double flutterPeakPercent;
    int dropoutsPerInterval;
};

constexpr StarterRoll NewBaseRoll{2.0, 0.5, 0.30, 9.0, -76.0, 0.030, 1};
constexpr StarterRoll WashBaseRoll{3.0, 0.4, 0.35, 8.5, -74.0, 0.035, 2};

template <typename... Args> std::string line(const char* pattern, Args... args) {
    // Holds 39 characters; snprintf cuts anything longer, and the newline is added afterwards so
    // it is never lost.
    char text[40];
    std::snprintf(text, sizeof text, pattern, args...);
    return std::string(text) + "\n";
}

// Rounded to the reply's one decimal, never "-0.0".
double tenth(double value) {
    const double rounded = std::round(value * 10.0) / 10.0;
    // -0.04 rounds to negative zero, which equals 0.0 and is replaced by plain zero; otherwise
    // "%+.1f" would print the minus sign.
    return rounded == 0.0 ? 0.0 : rounded;
}

std::string frequencyResponse(const StarterRoll& roll) {
    std::string reply;
    for (int point = 0; point <= 100; ++point) {
        // Equal ratios between points: 20000 Hz at point 0, about 894 Hz at 50 and 40 Hz at 100.
        const double hz = 20000.0 * std::pow(40.0 / 20000.0, point / 100.0);
        const double bass = std::log(hz / 90.0);
        // The loss grows with the square of the frequency, so 2.0 dB at 20 kHz is 0.5 dB at 10
        // kHz. The bump peaks at 90 Hz.
        const double level = -roll.trebleLossDb * (hz / 20000.0) * (hz / 20000.0) +
                             roll.bassBumpDb * std::exp(-bass * bass / 0.5);
        reply += line("%+.1fdB %5.0fHz", tenth(level), hz);
    }
    return reply;
}

std::string thirdHarmonic(const StarterRoll& roll) {
    std::string reply;
    for (int level = 20; level >= -10; --level) {
        // At level 0 this is the roll's own constant; at +20 the NewBase roll gives 5.22%.
        const double percent = roll.distortionAtZeroDbPercent * std::exp(level / 7.0);
        reply += line(percent < 10.0 ? "%.2f%%" : "%.1f%%", percent);
    }
    return reply;
}

std::string maximumOutput(const StarterRoll& roll) {
    std::string reply;
    for (int level = 20; level >= 0; --level) {
        const double drive = level - 6.0;
        // A soft limit: well below saturation the output follows the drive, well above it settles
        // at saturation. For NewBase, level 0 gives -6.0 and level 20 gives +9.0.
        reply += line("%+.1fdBm", tenth(roll.saturationDbm - std::log1p(std::exp(roll.saturationDbm - drive))));
    }
    return reply;
}

std::string spectralNoise(const StarterRoll& roll) {
    std::string reply;
    for (int band = 0; band < 31; ++band) {
        const double hz = 20000.0 * std::pow(10.0, -band / 10.0);
        // Highest at 3 kHz, falling 6 dB per decade on either side.
        reply += line("%.1fdB", tenth(roll.noiseFloorDb - 6.0 * std::fabs(std::log10(hz / 3000.0))));
    }
    return reply;
}

std::string flutterWow(const StarterRoll& roll) {
    std::string reply;
    for (int band = 0; band < 27; ++band) {
        const double hz = 200.0 * std::pow(10.0, -band / 10.0);
        const double ratio = std::log(hz / 5.0);
        // A bell on a logarithmic scale around 5 Hz over a floor of 0.006, so NewBase peaks at
        // 0.036%.
        reply += line("%.3f%%", 0.006 + roll.flutterPeakPercent * std::exp(-ratio * ratio / 2.0));
    }
    return reply;
}

std::string dropouts(const StarterRoll& roll) {
    std::string reply;
    for (int interval = 0; interval < 37; ++interval) reply += line("%d", roll.dropoutsPerInterval);
    return reply;
}

} // namespace

StarterReplies starterReplies(MasterSet set) {
    const StarterRoll& roll = set == MasterSet::NewBase ? NewBaseRoll : WashBaseRoll;
    // The order must match the fields of StarterReplies; all are strings, so a swap would compile.
    return {frequencyResponse(roll), thirdHarmonic(roll), maximumOutput(roll),
            spectralNoise(roll),     flutterWow(roll),    dropouts(roll)};
}

} // namespace qvn
