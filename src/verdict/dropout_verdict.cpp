/*
 * Fails each time row whose count exceeds the per-row maximum, then the figure from dropoutTotal,
 * gathering both in one MeasurementJudgement. The master's counts only appear beside a failing
 * figure and never decide it.
 */
#include "verdict/dropout_verdict.h"

#include "measurement/derived_figures.h"
#include "measurement/row_table.h"
#include "verdict/measurement_judgement.h"

namespace qvn {

namespace {

// The master may lack a count, since it is quoted for comparison only; its absence must not stop a
// roll from failing.
std::string countText(const std::optional<double>& count) { return count ? decimalText(*count, 0) : "none"; }

} // namespace

MeasurementVerdict judgeDropouts(const MeasurementData& test, const MeasurementData& master,
                                 const DropoutLimits& limits) {
    MeasurementJudgement judgement(TestKind::Dropout);
    if (!limits.perTimeMaximumCount && !limits.totalMaximumCount) return judgement.result();
    const size_t rows = rowTable(TestKind::Dropout).rows.size();
    for (size_t r = 0; r < rows; ++r) {
        const auto& count = test.rows[r].reading();
        // An empty row is passed over here; a missing total is what reports no data. With a
        // maximum of 30, 30 passes and 31 fails.
        if (count && limits.perTimeMaximumCount && *count > *limits.perTimeMaximumCount + 1e-9)
            judgement.failRow(r, decimalText(*count, 0), countText(master.rows[r].reading()),
                              "at most " + decimalText(*limits.perTimeMaximumCount, 0));
    }
    // The total's failing row lies past the table's rows: the screen has no row to mark.
    const auto total = dropoutTotal(test);
    if (!total) judgement.noData();
    else if (limits.totalMaximumCount && *total > *limits.totalMaximumCount + 1e-9)
        judgement.failFigure(DropoutTotalFigure, rows, decimalText(*total, 0), countText(dropoutTotal(master)),
                             "at most " + decimalText(*limits.totalMaximumCount, 0));
    return judgement.result();
}

} // namespace qvn
