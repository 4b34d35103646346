/*
 * Writes the verdict and bench marks over a picture that must already be complete, taking the mark
 * positions from the ChartDescription that laid out the values.
 */
#include "charts/verdict_badge.h"

#include "charts/draw_comparison_chart.h"

namespace qvn {

// NotJudged, like a value outside the enum, ends at 12.
int badgeColour(Verdict verdict) {
    switch (verdict) {
    case Verdict::Pass: return 11;
    case Verdict::Fail: return 13;
    case Verdict::NoData: return 15;
    case Verdict::NotJudged: break;
    }
    return 12;
}

// verdictRows, when filled, replaces the table rows entirely: with maximum output's three entries,
// row 0 lands at x 339 - 9 = 330, y 422, and row 3 gives nullopt.
std::optional<PixelPoint> markPlace(const ChartDescription& chart, size_t row) {
    if (!chart.verdictRows.empty()) {
        if (row >= chart.verdictRows.size()) return std::nullopt;
        const ScreenFraction& at = chart.verdictRows[row];
        return PixelPoint{labelX(at.fx) - MarkGap, labelY(at.fy)};
    }
    if (row >= chart.table.rowFy.size()) return std::nullopt;
    return PixelPoint{labelX(chart.table.masterFx) - MarkGap, labelY(chart.table.rowFy[row])};
}

// A failing row without a place on the screen is skipped and the rest are still marked.
void drawVerdict(ChartKit& kit, const ChartDescription& chart, const MeasurementVerdict& verdict) {
    kit.writeLabel(BadgeX, BadgeY, verdictWord(verdict.verdict), badgeColour(verdict.verdict));
    for (const FailingRow& failing : verdict.failingRows)
        if (const auto at = markPlace(chart, failing.row)) kit.writeLabel(at->x, at->y, FailingRowMark, MarkColour);
}

void drawBenchMark(ChartKit& kit, const TestBench& bench) {
    if (simulatedBench(bench)) kit.writeLabel(SimulatedMarkX, BadgeY, SimulatedBenchMark, SimulatedMarkColour);
}

} // namespace qvn
