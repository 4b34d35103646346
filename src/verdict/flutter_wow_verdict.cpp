/*
 * Compares each band row of the roll under test with one of two absolute maxima, chosen by the
 * row's position in the table. Labels, readings and the flutter/wow split share one row index, so
 * their order must stay the same. The master's readings only accompany a failure as text.
 */
#include "verdict/flutter_wow_verdict.h"

#include "verdict/measurement_judgement.h"
#include "verdict/value_reading.h"

#include <array>
#include <optional>

namespace qvn {

namespace {

// The third-octave band of each row, 200 Hz first.
constexpr std::array<const char*, FlutterWowRows> BandLabels{
    "200Hz", "160Hz", "125Hz", "100Hz", "80Hz", "63Hz", "50Hz",  "40Hz",  "31.5Hz", "25Hz", "20Hz", "16Hz",  "12.5Hz", "10Hz",
    "8Hz",   "6.3Hz", "5Hz",   "4Hz",   "3.15Hz", "2.5Hz", "2Hz", "1.6Hz", "1.25Hz", "1Hz", "0.8Hz", "0.63Hz", "0.5Hz"};

} // namespace

MeasurementVerdict judgeFlutterWow(std::string_view testValues, std::string_view masterValues,
                                   const FlutterWowLimits& limits) {
    MeasurementJudgement judgement(TestKind::FlutterWow);
    const auto test = rowReadings(testValues, FlutterWowRows);
    const auto master = rowReadings(masterValues, FlutterWowRows);
    for (size_t r = 0; r < FlutterWowRows; ++r) {
        // Rows 0 to 14 (200Hz to 8Hz) take the flutter maximum, rows 15 to 26 (6.3Hz to 0.5Hz) the
        // wow maximum.
        const std::optional<double>& maximum = r < FlutterRows ? limits.flutterMaximumPercent : limits.wowMaximumPercent;
        if (!maximum) continue;
        // Checked after the maximum, so a gap in a row without a limit does not count as missing
        // data.
        if (!test[r]) {
            judgement.noData();
            continue;
        }
        if (*test[r] > *maximum + 1e-9)
            judgement.fail({.row = r, .label = BandLabels[r], .value = decimalText(*test[r], 3), .unit = "%",
                            .master = master[r] ? decimalText(*master[r], 3) : "none",
                            .allowed = "at most " + decimalText(*maximum, 3)});
    }
    return judgement.result();
}

} // namespace qvn
