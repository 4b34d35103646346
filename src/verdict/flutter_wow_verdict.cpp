/*
 * Compares each flutter and wow row with one of two absolute maxima and collects the failures in a
 * MeasurementJudgement; the master's reading is only quoted.
 */
#include "verdict/flutter_wow_verdict.h"

#include "measurement/row_table.h"
#include "verdict/measurement_judgement.h"

#include <optional>

namespace qvn {

MeasurementVerdict judgeFlutterWow(const MeasurementData& test, const MeasurementData& master,
                                   const FlutterWowLimits& limits) {
    MeasurementJudgement judgement(TestKind::FlutterWow);
    for (size_t r = 0; r < rowTable(TestKind::FlutterWow).rows.size(); ++r) {
        // Relies on the table listing its flutter rows first: rows below FlutterRows take the
        // flutter maximum, the rest the wow maximum.
        const std::optional<double>& maximum = r < FlutterRows ? limits.flutterMaximumPercent : limits.wowMaximumPercent;
        if (!maximum) continue;
        const auto& value = test.rows[r].reading();
        const auto& reference = master.rows[r].reading();
        // Checked after the maximum, so an empty row counts as missing data only where a limit
        // applies.
        if (!value) {
            judgement.noData();
            continue;
        }
        if (*value > *maximum + 1e-9)
            judgement.failRow(r, decimalText(*value, 3), reference ? decimalText(*reference, 3) : "none",
                              "at most " + decimalText(*maximum, 3));
    }
    return judgement.result();
}

} // namespace qvn
