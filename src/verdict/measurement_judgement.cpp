/*
 * Collects the failing rows of one measurement and turns them into its verdict. The judge
 * functions call failRow, failFigure or noData as they go and result at the end; fail stamps each
 * row with the measurement.
 */
#include "verdict/measurement_judgement.h"

#include "measurement/row_table.h"

#include <cstdio>

namespace qvn {

void MeasurementJudgement::fail(FailingRow row) {
    row.measurement = verdict_.measurement;
    verdict_.failingRows.push_back(std::move(row));
}

void MeasurementJudgement::failRow(size_t r, std::string value, std::string master, std::string allowed) {
    const RowTable& table = rowTable(verdict_.measurement);
    fail({.row = r, .label = std::string(table.rows[r].label), .value = std::move(value),
          .unit = std::string(table.unit), .master = std::move(master), .allowed = std::move(allowed)});
}

// f picks the label and unit from the table's figures, while row is the place to mark; the two may
// differ, as for the dropout total.
void MeasurementJudgement::failFigure(size_t f, size_t row, std::string value, std::string master,
                                      std::string allowed) {
    const FigureRow& figure = rowTable(verdict_.measurement).figures[f];
    fail({.row = row, .label = std::string(figure.label), .value = std::move(value),
          .unit = std::string(figure.unit), .master = std::move(master), .allowed = std::move(allowed)});
}

MeasurementVerdict MeasurementJudgement::result() const {
    MeasurementVerdict verdict = verdict_;
    // A failure outranks missing data: one failing row and one empty row give Fail, not NoData.
    if (!verdict.failingRows.empty()) verdict.verdict = Verdict::Fail;
    else verdict.verdict = noData_ ? Verdict::NoData : Verdict::Pass;
    return verdict;
}

// Rounds for display only; the judge functions compare the unrounded values with the limits.
std::string decimalText(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace qvn
