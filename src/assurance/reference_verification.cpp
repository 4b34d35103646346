/*
 * Compares the figures of a reference roll's test with the accepted ones and reports drift in the
 * same verdict structure as an ordinary judgement. Each measurement is judged on its own with one
 * tolerance for all its figures, then combinedVerdict forms the verdict of the test.
 */
#include "assurance/reference_verification.h"

#include "measurement/row_table.h"
#include "measurement/value_reading.h"

#include <charconv>
#include <cmath>

namespace qvn {

namespace {

// Six significant digits, independent of the locale: 1234567 becomes "1.23457e+06".
std::string numberText(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, written.ptr);
}

// The pointer leads into `reference`, so the loop must bind by reference: with a copy it would
// dangle.
const double* acceptedValue(const ReferenceRoll& reference, std::string_view name) {
    for (const auto& [figure, value] : reference.figures)
        if (figure == name) return &value;
    return nullptr;
}

// The row a failing figure is marked at on its chart: its row of the table,
// or for a derived figure its place among the table's figures.
size_t rowOf(const RowTable& table, std::string_view name) {
    for (size_t r = 0; r < table.rows.size(); ++r)
        if (table.column(r) == name) return r;
    for (size_t f = 0; f < table.figures.size(); ++f)
        if (table.figures[f].column == name) return f;
    return table.rows.size();
}

// A derived figure brings its own unit; the rows share the table's.
std::string_view unitOf(const RowTable& table, std::string_view name) {
    for (const FigureRow& figure : table.figures)
        if (figure.column == name) return figure.unit;
    return table.unit;
}

MeasurementVerdict verifyGroup(const KeyFigureGroup& group, TestKind kind, const ReferenceRoll& reference,
                               std::optional<double> tolerance) {
    MeasurementVerdict verdict{kind, Verdict::NotJudged, {}};
    if (!tolerance) return verdict;
    const RowTable& table = rowTable(kind);
    bool noData = false;
    for (const KeyFigure& figure : group.figures) {
        const double* accepted = acceptedValue(reference, figure.name);
        const std::optional<double> measured = readingOf(figure.test);
        // Does not end the loop: later figures are still compared, so a drift among them is not
        // hidden by a missing number.
        if (!accepted || !measured) {
            noData = true;
            continue;
        }
        // The small slack absorbs binary rounding: 0.4 against 0.3 differs by slightly more than
        // 0.1 in doubles, yet must pass a tolerance of 0.1.
        if (std::fabs(*measured - *accepted) <= *tolerance + 1e-9) continue;
        verdict.failingRows.push_back({kind, rowOf(table, figure.name), std::string(figure.label),
                                       numberText(*measured), std::string(unitOf(table, figure.name)),
                                       numberText(*accepted), "±" + numberText(*tolerance)});
    }
    // Drift outranks missing numbers: one failing figure and one without data give Fail.
    verdict.verdict = !verdict.failingRows.empty() ? Verdict::Fail : noData ? Verdict::NoData : Verdict::Pass;
    return verdict;
}

} // namespace

TestVerdict verifyReference(const KeyFigures& figures, const ReferenceRoll& reference,
                            const AssuranceSettings& settings) {
    TestVerdict verdict = notJudged();
    // The key figures come in the chart sequence's order, one group per measurement.
    for (size_t m = 0; m < MeasurementCount && m < figures.size(); ++m)
        verdict.measurements[m] = verifyGroup(figures[m], JudgedMeasurements[m], reference, settings.tolerances[m]);
    verdict.verdict = combinedVerdict(verdict.measurements);
    verdict.judgedAgainst = "reference " + reference.rollNumber + " (record " +
                            std::to_string(reference.acceptedRecord) + ")";
    return verdict;
}

// Labels in the order of the measurements, then of their rows. Empty when nothing failed, which
// includes a verdict of no data.
std::vector<std::string> driftedFigures(const TestVerdict& verdict) {
    std::vector<std::string> names;
    for (const MeasurementVerdict& m : verdict.measurements)
        for (const FailingRow& row : m.failingRows) names.push_back(row.label);
    return names;
}

} // namespace qvn
