// The band of a key figure by the limits, around the master's value: what
// Cp, Cpk and the %GRR's tolerance rest on.
#include "assurance/figure_band.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

Limits limits() {
    Limits l;
    l.frequencyResponse = FrequencyResponseLimits{{{40, 10000, 1.0}, {10000, 20000, 2.0}}};
    l.thirdHarmonic = ThirdHarmonicLimits{6.0, 0.5, 10.0};
    l.maximumOutput = MaximumOutputLimits{1.5};
    l.spectralNoise = SpectralNoiseLimits{3.0, 2.0};
    l.flutterWow = FlutterWowLimits{0.10, 0.20};
    l.dropouts = DropoutLimits{30, 150};
    return l;
}

TEST(FigureBand, IsTheLimitsAroundTheMastersValue) {
    const struct {
        const char* figure;
        std::optional<double> master;
        std::optional<double> lower, upper;
    } cases[] = {
        {"fr_1kHz", -0.2, -1.2, 0.8},
        {"fr_10kHz", 0.0, -1.0, 1.0},  // the first band that holds the row
        {"fr_16.5kHz", -1.0, -3.0, 1.0},
        {"fr_1kHz", std::nullopt, std::nullopt, std::nullopt},  // no master, no band
        {"thd_+20.0dB", 1.0, std::nullopt, 1.5},                 // master + 0.5 points below 2x
        {"thd_+20.0dB", 0.2, std::nullopt, 0.2 * 1.9952623149688795}, // 6 dB above the master
        {"thd_+20.0dB", 9.8, std::nullopt, 10.0},                // the maximum
        {"mo_compression_10000Hz", 9.3, 7.8, std::nullopt},
        {"sn_ratio", 70.0, 67.0, std::nullopt},
        {"sn_highest", -76.0, std::nullopt, -74.0},
        {"sn_lowest", -90.0, std::nullopt, std::nullopt},
        {"fw_200Hz", std::nullopt, std::nullopt, 0.10},
        {"fw_0.500Hz", std::nullopt, std::nullopt, 0.20},
        {"dp_220Sec", std::nullopt, std::nullopt, 30},
        {"dp_total", std::nullopt, std::nullopt, 150},
    };
    for (const auto& c : cases) {
        const ToleranceBand band = figureBand(limits(), c.figure, c.master);
        EXPECT_EQ(band.lower.has_value(), c.lower.has_value()) << c.figure;
        EXPECT_EQ(band.upper.has_value(), c.upper.has_value()) << c.figure;
        if (band.lower && c.lower) {
            EXPECT_NEAR(*band.lower, *c.lower, 1e-9) << c.figure;
        }
        if (band.upper && c.upper) {
            EXPECT_NEAR(*band.upper, *c.upper, 1e-9) << c.figure;
        }
    }
    EXPECT_FALSE(figureBand(Limits{}, "fr_1kHz", 0.0).lower) << "a measurement without limits bounds nothing";
}

} // namespace
} // namespace qvn
