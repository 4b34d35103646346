// A trend's figure: its name and unit from the row table and the
// tolerance limits limits.toml sets beside the test's master.
#include "web/trend_figure.h"

#include "verdict/limits_file.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(TrendFigure, NamesAndUnitsComeFromTheRowTable) {
    EXPECT_EQ(figureTitle("fr_16.5kHz"), "frequency response 16.5kHz");
    EXPECT_EQ(figureUnit("fr_16.5kHz"), "dB");
    EXPECT_EQ(figureTitle("mo_compression_10000Hz"), "maximum output 1 dB compression 10,000Hz");
    EXPECT_EQ(figureUnit("mo_compression_10000Hz"), "dBm");
    EXPECT_EQ(figureUnit("dp_total"), "dropouts");
    // An unknown figure is titled by its own key and has no unit; it is not an error.
    EXPECT_EQ(figureTitle("nothing"), "nothing");
    EXPECT_EQ(figureUnit("nothing"), "");
}

TEST(TrendFigure, TheToleranceLimitsAreThoseTheVerdictHoldsTheFigureTo) {
    const LimitsReading reading = parseLimits(R"(version = 1
[NewBase.frequency_response]
bands = [ { from_hz = 40, to_hz = 10000, deviation_db = 1.0 }, { from_hz = 10000, to_hz = 20000, deviation_db = 2.0 } ]
[NewBase.third_harmonic]
above_master_percent = 0.5
maximum_percent = 10.0
[NewBase.maximum_output]
below_master_db = 1.5
[NewBase.spectral_noise]
ratio_below_master_db = 3.0
highest_above_master_db = 3.0
[NewBase.flutter_wow]
flutter_maximum_percent = 0.10
wow_maximum_percent = 0.20
[NewBase.dropouts]
per_time_maximum_count = 30
total_maximum_count = 150
)");
    // Stops here when the text does not parse, since the next line dereferences the book. The
    // problem is read only when the assertion fails.
    ASSERT_TRUE(reading.book) << reading.problem->description;
    const Limits& limits = reading.book->newBase.base;
    struct Case {
        const char* figure;
        std::optional<double> master, lower, upper;
    };
    // At 16.5kHz the second band applies: -1.4 less and plus 2.0 gives -3.4 and 0.6. Third
    // harmonic takes the smaller of master plus 0.5 and 10.0, so 9.8 gives 10.0 and not 10.3.
    // Limits relative to a master vanish without one, while flutter, wow and dropouts have fixed
    // maxima that need none. sn_lowest is held to nothing.
    const Case cases[] = {
        {"fr_16.5kHz", -1.4, -3.4, 0.6},
        {"fr_1kHz", 0.0, -1.0, 1.0},
        {"fr_1kHz", std::nullopt, std::nullopt, std::nullopt},
        {"thd_+20.0dB", 5.0, std::nullopt, 5.5},
        {"thd_+20.0dB", 9.8, std::nullopt, 10.0},
        {"mo_compression_1000Hz", 8.7, 7.2, std::nullopt},
        {"sn_ratio", 73.0, 70.0, std::nullopt},
        {"sn_highest", -76.1, std::nullopt, -73.1},
        {"sn_lowest", -90.0, std::nullopt, std::nullopt},
        {"fw_200Hz", std::nullopt, std::nullopt, 0.10},
        {"fw_0.500Hz", std::nullopt, std::nullopt, 0.20},
        {"dp_20Sec", std::nullopt, std::nullopt, 30},
        {"dp_total", std::nullopt, std::nullopt, 150},
    };
    for (const Case& c : cases) {
        const ToleranceLimits spec = toleranceLimits(limits, c.figure, c.master);
        // Presence is compared first, because value_or(0) below would make a missing limit look
        // like a limit of zero.
        ASSERT_EQ(spec.lower.has_value(), c.lower.has_value()) << c.figure;
        ASSERT_EQ(spec.upper.has_value(), c.upper.has_value()) << c.figure;
        EXPECT_NEAR(spec.lower.value_or(0), c.lower.value_or(0), 1e-9) << c.figure;
        EXPECT_NEAR(spec.upper.value_or(0), c.upper.value_or(0), 1e-9) << c.figure;
    }
    // Default limits hold no dropout section, so even a fixed maximum is absent.
    EXPECT_FALSE(toleranceLimits(Limits{}, "dp_total", std::nullopt).upper) << "a measurement without limits";
}

} // namespace
} // namespace qvn
