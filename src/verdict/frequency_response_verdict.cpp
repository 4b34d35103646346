/*
 * Walks the value table row by row, picks the band for the row's frequency and compares the
 * distance between roll and master with that band's deviation.
 */
#include "verdict/frequency_response_verdict.h"

#include "measurement/row_table.h"
#include "verdict/measurement_judgement.h"

#include <cmath>

namespace qvn {

const FrequencyBand* frequencyBandOf(const FrequencyResponseLimits& limits, double hz) {
    // Both ends are inclusive, so bands 40 to 10000 and 10000 to 20000 share 10000 Hz and list
    // order decides. The returned pointer leads into limits.bands and is valid only while that
    // list is unchanged.
    for (const FrequencyBand& band : limits.bands)
        if (hz >= band.fromHz && hz <= band.toHz) return &band;
    return nullptr;
}

MeasurementVerdict judgeFrequencyResponse(const MeasurementData& test, const MeasurementData& master,
                                          const FrequencyResponseLimits& limits) {
    MeasurementJudgement judgement(TestKind::FrequencyResponse);
    const RowTable& table = rowTable(TestKind::FrequencyResponse);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        // A frequency no band covers is not judged.
        const FrequencyBand* band = frequencyBandOf(limits, table.rows[r].stimulus);
        if (!band) continue;
        const auto& value = test.rows[r].reading();
        const auto& reference = master.rows[r].reading();
        // A deviation needs both readings, so either one missing makes the row no data; the later
        // rows are still judged.
        if (!value || !reference) {
            judgement.noData();
            continue;
        }
        // A hair of slack, so a deviation written as exactly the limit passes.
        if (std::fabs(*value - *reference) > band->deviationDb + 1e-9)
            judgement.failRow(r, decimalText(*value, 1), decimalText(*reference, 1),
                              "±" + decimalText(band->deviationDb, 1));
    }
    return judgement.result();
}

} // namespace qvn
