#pragma once
// The limits one test is judged by: one block per measurement, each number
// with its unit in its name. A measurement without a block is not judged.
#include <optional>
#include <vector>

namespace qvn {

// Rows whose frequency lies in [fromHz, toHz] may deviate from the master by
// deviationDb either way; the first band that holds a row counts.
struct FrequencyBand {
    double fromHz = 0;
    double toHz = 0;
    double deviationDb = 0;
    bool operator==(const FrequencyBand&) const = default;
};

struct FrequencyResponseLimits {
    std::vector<FrequencyBand> bands;
    bool operator==(const FrequencyResponseLimits&) const = default;
};

// Per level row: at most aboveMasterDb above the master (as a ratio), at most
// aboveMasterPercent above it (percentage points), and never above maximumPercent.
struct ThirdHarmonicLimits {
    std::optional<double> aboveMasterDb;
    std::optional<double> aboveMasterPercent;
    std::optional<double> maximumPercent;
    bool operator==(const ThirdHarmonicLimits&) const = default;
};

// Less output is worse: each compression average at least belowMasterDb under the master's.
struct MaximumOutputLimits {
    std::optional<double> belowMasterDb;
    bool operator==(const MaximumOutputLimits&) const = default;
};

struct SpectralNoiseLimits {
    std::optional<double> ratioBelowMasterDb;   // signal-to-noise ratio at least the master's minus this
    std::optional<double> highestAboveMasterDb; // highest band at most the master's plus this
    bool operator==(const SpectralNoiseLimits&) const = default;
};

// Absolute maxima for every flutter row (200 Hz to 8 Hz) and every wow row (6.3 Hz to 0.5 Hz).
struct FlutterWowLimits {
    std::optional<double> flutterMaximumPercent;
    std::optional<double> wowMaximumPercent;
    bool operator==(const FlutterWowLimits&) const = default;
};

// Over the eleven time rows on the dropout screen.
struct DropoutLimits {
    std::optional<double> perTimeMaximumCount;
    std::optional<double> totalMaximumCount;
    bool operator==(const DropoutLimits&) const = default;
};

struct Limits {
    std::optional<FrequencyResponseLimits> frequencyResponse;
    std::optional<ThirdHarmonicLimits> thirdHarmonic;
    std::optional<MaximumOutputLimits> maximumOutput;
    std::optional<SpectralNoiseLimits> spectralNoise;
    std::optional<FlutterWowLimits> flutterWow;
    std::optional<DropoutLimits> dropouts;
    bool operator==(const Limits&) const = default;
};

} // namespace qvn
