/*
 * Judges the spectral noise by two master-relative figures, each only where its limit is set. Both
 * recordings are reduced to noise figures first; a missing ratio on either side ends the judging
 * as no data.
 */
#include "verdict/spectral_noise_verdict.h"

#include "measurement/derived_figures.h"
#include "verdict/measurement_judgement.h"

namespace qvn {

MeasurementVerdict judgeSpectralNoise(const MeasurementData& test, const MeasurementData& master,
                                      const SpectralNoiseLimits& limits) {
    MeasurementJudgement judgement(TestKind::SpectralNoise);
    // With neither limit set the figures are not computed at all, so a missing reading cannot turn
    // this into NO DATA.
    if (!limits.ratioBelowMasterDb && !limits.highestAboveMasterDb) return judgement.result();
    const NoiseFigures testFigures = noiseFigures(test);
    const NoiseFigures masterFigures = noiseFigures(master);
    if (!testFigures.ratio || !masterFigures.ratio) {
        judgement.noData();
        return judgement.result();
    }
    if (limits.highestAboveMasterDb) {
        const double allowed = *masterFigures.highest + *limits.highestAboveMasterDb;
        // The 1e-9 keeps rounding from failing a value exactly at the limit: master -60.0 with
        // limit 2.0 allows -58.0, so -58.0 passes and -57.5 fails.
        if (*testFigures.highest > allowed + 1e-9)
            judgement.failFigure(HighestNoiseFigure, HighestNoiseFigure, decimalText(*testFigures.highest, 1),
                                 decimalText(*masterFigures.highest, 1), "at most " + decimalText(allowed, 1));
    }
    if (limits.ratioBelowMasterDb) {
        const double allowed = *masterFigures.ratio - *limits.ratioBelowMasterDb;
        if (*testFigures.ratio < allowed - 1e-9)
            judgement.failFigure(NoiseRatioFigure, NoiseRatioFigure, decimalText(*testFigures.ratio, 1),
                                 decimalText(*masterFigures.ratio, 1), "at least " + decimalText(allowed, 1));
    }
    return judgement.result();
}

} // namespace qvn
