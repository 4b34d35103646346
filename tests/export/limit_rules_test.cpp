// The limits in words for each row of the report's tables: the band's
// deviation, the maxima, the bounds against the master, and nothing for a row
// the limits leave unjudged.
#include "export/limit_rules.h"

#include "measurement/row_table.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Asks limitRule for the wording of one row or figure at a time and compares it with the expected
// text. One set of limits, with two bounds left out on purpose, feeds a table of cases across the
// six measurements; a second, nearly empty set covers rows that no limit reaches. A missing rule
// is an empty optional, which is distinct from any text.
Limits writtenLimits() {
    Limits limits;
    limits.frequencyResponse = FrequencyResponseLimits{{{40, 10000, 1.0}, {10000, 20000, 2.0}}};
    // The outer two numbers appear in the rule as "master +6.0 dB" and "at most 10.00"; the middle
    // bound is unset and adds no words.
    limits.thirdHarmonic = ThirdHarmonicLimits{6.0, std::nullopt, 10.0};
    limits.maximumOutput = MaximumOutputLimits{1.5};
    limits.spectralNoise = SpectralNoiseLimits{3.0, std::nullopt};
    limits.flutterWow = FlutterWowLimits{0.10, 0.25};
    limits.dropouts = DropoutLimits{30, 150};
    return limits;
}

// With a figure given, the figure selects the rule and row is passed as 0; without one, row does.
// An empty rule means that no limit applies.
struct Case {
    const char* name;
    TestKind measurement;
    size_t row;
    std::optional<size_t> figure;
    std::optional<std::string> rule;
};

TEST(LimitRules, SayWhatEachRowWasAllowed) {
    const Limits limits = writtenLimits();
    // Wow rows follow the flutter rows in one list, so the first wow row has the index
    // FlutterRows.
    const size_t wow = FlutterRows;
    for (const Case& c : std::initializer_list<Case>{
             {"20kHz in the upper band", TestKind::FrequencyResponse, 0, {}, "±2.0"},
             {"40Hz in the lower band", TestKind::FrequencyResponse, 15, {}, "±1.0"},
             {"every distortion row", TestKind::ThirdHarmonic, 3, {}, "at most 10.00, master +6.0 dB"},
             {"an output row", TestKind::MaximumOutput, 2, {}, std::nullopt},
             {"a compression figure", TestKind::MaximumOutput, 0, 1, "at least master -1.5"},
             {"a noise band", TestKind::SpectralNoise, 4, {}, std::nullopt},
             {"the highest band, unlimited", TestKind::SpectralNoise, 0, HighestNoiseFigure, std::nullopt},
             {"the noise ratio", TestKind::SpectralNoise, 0, NoiseRatioFigure, "at least master -3.0"},
             {"a flutter row", TestKind::FlutterWow, 0, {}, "at most 0.100"},
             {"a wow row", TestKind::FlutterWow, wow, {}, "at most 0.250"},
             {"a dropout time", TestKind::Dropout, 3, {}, "at most 30"},
             {"the dropout total", TestKind::Dropout, 0, DropoutTotalFigure, "at most 150"},
         })
        EXPECT_EQ(limitRule(limits, c.measurement, c.row, c.figure), c.rule) << c.name;
}

// Row 0 is 20kHz, above the single band's 2000Hz end. The other measurements have no limits set at
// all.
TEST(LimitRules, ARowOutsideEveryBandAndAMeasurementWithoutLimitsHaveNone) {
    Limits limits;
    limits.frequencyResponse = FrequencyResponseLimits{{{1000, 2000, 0.5}}};
    EXPECT_EQ(limitRule(limits, TestKind::FrequencyResponse, 0, {}), std::nullopt) << "20kHz";
    for (TestKind kind : {TestKind::ThirdHarmonic, TestKind::FlutterWow, TestKind::Dropout})
        EXPECT_EQ(limitRule(limits, kind, 0, {}), std::nullopt);
}

} // namespace
} // namespace qvn
