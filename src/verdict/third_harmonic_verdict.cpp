/*
 * Judges each level row on its own against the tightest of up to three limits. A row without a
 * needed reading is noted and skipped, so later rows can still fail.
 */
#include "verdict/third_harmonic_verdict.h"

#include "measurement/row_table.h"
#include "verdict/measurement_judgement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qvn {

double allowedThirdHarmonicPercent(const ThirdHarmonicLimits& limits, double master) {
    double allowed = std::numeric_limits<double>::infinity();
    // The dB limit scales the master, the percent limit adds to it, and the smallest result wins:
    // master 0.50 with 6 dB gives 0.998, with 0.30 percent more gives 0.80, so 0.80 holds under a
    // maximum of 3.0. With no limit set the result stays infinite and no reading exceeds it.
    if (limits.aboveMasterDb) allowed = std::min(allowed, master * std::pow(10.0, *limits.aboveMasterDb / 20.0));
    if (limits.aboveMasterPercent) allowed = std::min(allowed, master + *limits.aboveMasterPercent);
    if (limits.maximumPercent) allowed = std::min(allowed, *limits.maximumPercent);
    return allowed;
}

MeasurementVerdict judgeThirdHarmonic(const MeasurementData& test, const MeasurementData& master,
                                      const ThirdHarmonicLimits& limits) {
    MeasurementJudgement judgement(TestKind::ThirdHarmonic);
    const bool relative = limits.aboveMasterDb || limits.aboveMasterPercent;
    for (size_t r = 0; r < rowTable(TestKind::ThirdHarmonic).rows.size(); ++r) {
        const auto& value = test.rows[r].reading();
        const auto& reference = master.rows[r].reading();
        // Only the absolute maximum can be judged without the master's row.
        if (!value || (relative && !reference)) {
            judgement.noData();
            continue;
        }
        // The 0.0 never affects the result: a missing reference gets this far only when both
        // master-relative limits are unset.
        const double allowed = allowedThirdHarmonicPercent(limits, reference.value_or(0.0));
        if (*value > allowed + 1e-9)
            judgement.failRow(r, decimalText(*value, 2), reference ? decimalText(*reference, 2) : "none",
                              "at most " + decimalText(allowed, 2));
    }
    return judgement.result();
}

} // namespace qvn
