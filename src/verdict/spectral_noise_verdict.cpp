/*
 * Reduces the test's and the master's band readings to two figures each, the highest band and a
 * noise ratio, and compares them. Both sides must yield their figures before either limit is
 * applied, so one unreadable band on either side gives NO DATA. Each limit is optional and adds
 * its own failing row, so a test can fail on both.
 */
#include "verdict/spectral_noise_verdict.h"

#include "verdict/measurement_judgement.h"
#include "verdict/value_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace qvn {

namespace {

struct NoiseFigures {
    double highest;
    double ratio;
};

// The ratio as the screen computes it: 1230 over the root of the sum of the
// roots of the bands' whole decibels, signs dropped.
std::optional<NoiseFigures> figuresOf(const std::vector<std::optional<double>>& bands) {
    // Starting at minus infinity lets bands that are all negative still give their true highest
    // value.
    double highest = -std::numeric_limits<double>::infinity();
    double sum = 0;
    for (const auto& band : bands) {
        if (!band) return std::nullopt;
        highest = std::max(highest, *band);
        // A band of -64.7 adds 8, the root of 64. With all 31 bands at -64.7 the sum is 248 and
        // the ratio 1230 / 15.75, about 78.1.
        sum += std::sqrt(std::trunc(std::fabs(*band)));
    }
    // When every band lies between -1 and 1 the whole decibels are all 0, and the ratio would
    // divide by zero.
    if (sum == 0) return std::nullopt;
    return NoiseFigures{highest, 1230.0 / std::sqrt(sum)};
}

} // namespace

MeasurementVerdict judgeSpectralNoise(std::string_view testValues, std::string_view masterValues,
                                      const SpectralNoiseLimits& limits) {
    MeasurementJudgement judgement(TestKind::SpectralNoise);
    // With neither limit set the result is PASS even if readings are missing, because they are not
    // looked at.
    if (!limits.ratioBelowMasterDb && !limits.highestAboveMasterDb) return judgement.result();
    const auto test = figuresOf(rowReadings(testValues, SpectralNoiseRows));
    const auto master = figuresOf(rowReadings(masterValues, SpectralNoiseRows));
    if (!test || !master) {
        judgement.noData();
        return judgement.result();
    }
    if (limits.highestAboveMasterDb) {
        const double allowed = master->highest + *limits.highestAboveMasterDb;
        // The slack of 1e-9 keeps a reading that equals the limit from failing through binary
        // rounding.
        if (test->highest > allowed + 1e-9)
            judgement.fail({.row = HighestNoiseRow, .label = "highest noise", .value = decimalText(test->highest, 1),
                            .unit = "dB", .master = decimalText(master->highest, 1),
                            .allowed = "at most " + decimalText(allowed, 1)});
    }
    if (limits.ratioBelowMasterDb) {
        const double allowed = master->ratio - *limits.ratioBelowMasterDb;
        if (test->ratio < allowed - 1e-9)
            judgement.fail({.row = NoiseRatioRow, .label = "signal to noise ratio", .value = decimalText(test->ratio, 1),
                            .unit = "dB", .master = decimalText(master->ratio, 1),
                            .allowed = "at least " + decimalText(allowed, 1)});
    }
    return judgement.result();
}

} // namespace qvn
