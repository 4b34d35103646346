/*
 * Judges each level row on its own: the tightest of the limits that are set becomes the row's
 * ceiling, and a reading above it becomes a failing row. A row that lacks a needed reading is
 * noted and skipped while the others are still judged, so a later row can still turn NO DATA into
 * FAIL.
 */
#include "verdict/third_harmonic_verdict.h"

#include "verdict/measurement_judgement.h"
#include "verdict/value_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qvn {

namespace {

constexpr int TopLevelDb = 20;

// Row 0 gives "+20.0dB", row 20 "+0.0dB" and row 30 "-10.0dB", where the minus comes from the
// number itself.
std::string levelLabel(size_t row) { return (row <= TopLevelDb ? "+" : "") + decimalText(TopLevelDb - static_cast<double>(row), 1) + "dB"; }

// The highest distortion the row may show.
double allowedPercent(const ThirdHarmonicLimits& limits, double master) {
    // Infinity means no ceiling: with no limit set no row can fail, though a missing test reading
    // still counts as no data.
    double allowed = std::numeric_limits<double>::infinity();
    // Decibels scale the master's percentage: 6 dB allows about 1.995 times it, so a master of
    // 1.00 gives a ceiling near 2.00.
    if (limits.aboveMasterDb) allowed = std::min(allowed, master * std::pow(10.0, *limits.aboveMasterDb / 20.0));
    if (limits.aboveMasterPercent) allowed = std::min(allowed, master + *limits.aboveMasterPercent);
    if (limits.maximumPercent) allowed = std::min(allowed, *limits.maximumPercent);
    return allowed;
}

} // namespace

MeasurementVerdict judgeThirdHarmonic(std::string_view testValues, std::string_view masterValues,
                                      const ThirdHarmonicLimits& limits) {
    MeasurementJudgement judgement(TestKind::ThirdHarmonic);
    const auto test = rowReadings(testValues, ThirdHarmonicRows);
    const auto master = rowReadings(masterValues, ThirdHarmonicRows);
    const bool relative = limits.aboveMasterDb || limits.aboveMasterPercent;
    for (size_t r = 0; r < ThirdHarmonicRows; ++r) {
        // Only the absolute maximum can be judged without the master's row.
        if (!test[r] || (relative && !master[r])) {
            judgement.noData();
            continue;
        }
        // A missing master becomes 0.0 here only when neither relative limit is set, and then
        // allowedPercent does not use it.
        const double allowed = allowedPercent(limits, master[r].value_or(0.0));
        if (*test[r] > allowed + 1e-9)
            judgement.fail({.row = r, .label = levelLabel(r), .value = decimalText(*test[r], 2), .unit = "%",
                            .master = master[r] ? decimalText(*master[r], 2) : "none",
                            .allowed = "at most " + decimalText(allowed, 2)});
    }
    return judgement.result();
}

} // namespace qvn
