/*
 * Judges each compression average of the roll against a floor derived from the master's average,
 * with compressionAverages supplying both sides.
 */
#include "verdict/maximum_output_verdict.h"

#include "measurement/derived_figures.h"
#include "verdict/measurement_judgement.h"

namespace qvn {

MeasurementVerdict judgeMaximumOutput(const MeasurementData& test, const MeasurementData& master,
                                      const MaximumOutputLimits& limits) {
    MeasurementJudgement judgement(TestKind::MaximumOutput);
    if (!limits.belowMasterDb) return judgement.result();
    const auto testAverages = compressionAverages(test);
    const auto masterAverages = compressionAverages(master);
    for (size_t g = 0; g < CompressionGroups; ++g) {
        // Without the master's average there is no floor, so either one missing counts as no data.
        if (!testAverages[g] || !masterAverages[g]) {
            judgement.noData();
            continue;
        }
        // A master at 5.0 with 1.5 allowed gives a floor of 3.5: 3.5 passes, 3.4 fails.
        const double allowed = *masterAverages[g] - *limits.belowMasterDb;
        if (*testAverages[g] < allowed - 1e-9)
            judgement.failFigure(g, g, decimalText(*testAverages[g], 1), decimalText(*masterAverages[g], 1),
                                 "at least " + decimalText(allowed, 1));
    }
    return judgement.result();
}

} // namespace qvn
