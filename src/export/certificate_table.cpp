/*
 * Turns a stored test into printable tables in one pass over its key figures, with a table for
 * each measurement and a row for each figure. Pass or fail is not worked out again here: a failing
 * row takes its texts from the stored verdict, while the others take theirs from the value files
 * or from figures derived anew from the roll. The limits only add the rule of a row that did not
 * fail, and with it the knowledge of which rows no limit judges.
 */
#include "export/certificate_table.h"

#include "charts/figure_digits.h"
#include "charts/significant_digits.h"
#include "export/limit_rules.h"
#include "measurement/row_table.h"
#include "measurement/value_reading.h"
#include "verdict/measurement_judgement.h"
#include "verdict/verdict_text.h"


namespace qvn {

namespace {

constexpr const char* NoLimitResult = "-";

// A table row's text without the unit the value file writes after it ("0.52%" is 0.52 %).
std::string withoutUnit(std::string text, std::string_view unit) {
    // The text must be longer than the unit, so a text that is nothing but the unit stays as it
    // is.
    if (!unit.empty() && text.size() > unit.size() && text.ends_with(unit)) text.resize(text.size() - unit.size());
    return text;
}

// A derived figure with the digits its chart writes it with ("4." rather than "3.97143"); the
// dropout total, which no chart writes, as the whole count it is.
std::string asCharted(const std::optional<double>& value, TestKind measurement, size_t figure) {
    if (!value) return {};
    if (measurement == TestKind::MaximumOutput) return formatSignificant(*value, CompressionAverageDigits);
    if (measurement == TestKind::SpectralNoise)
        return formatSignificant(*value, figure == NoiseRatioFigure ? NoiseRatioDigits : NoiseExtremeDigits);
    return decimalText(*value, 0);
}

std::string shown(const RollResults& roll, const std::string& text, const KeyFigureGroup& group,
                  const KeyFigure& figure) {
    // A figure without an index is a row of the value file and keeps its stored text. One with an
    // index is derived again from the roll, and an index past the derived values gives an empty
    // text.
    if (!figure.figure) return withoutUnit(text, figure.unit);
    const auto values = derivedFigures(group.kind, roll.of(group.kind));
    return asCharted(*figure.figure < values.size() ? values[*figure.figure] : std::nullopt, group.kind,
                     *figure.figure);
}

const FailingRow* failingRowOf(const MeasurementVerdict& verdict, std::string_view label) {
    for (const FailingRow& row : verdict.failingRows)
        if (row.label == label) return &row;
    return nullptr;
}

CertificateRow rowOf(const RollTest& test, const KeyFigureGroup& group, const KeyFigure& figure, size_t r,
                     const MeasurementVerdict& verdict, const std::optional<Limits>& limits) {
    CertificateRow row{.label = std::string(figure.label),
                       .unit = std::string(figure.unit),
                       .test = shown(test.test, figure.test, group, figure),
                       .master = shown(test.master, figure.master, group, figure)};
    // Rows are matched by their exact label. The verdict's own texts replace the ones just made,
    // so the page agrees with what was stored as failing.
    if (const FailingRow* failing = failingRowOf(verdict, figure.label)) {
        row.test = failing->value;
        row.master = failing->master;
        row.allowed = failing->allowed;
        row.result = "FAIL";
        row.failing = true;
        return row;
    }
    const std::optional<std::string> rule = limits ? limitRule(*limits, group.kind, r, figure.figure) : std::nullopt;
    row.allowed = rule.value_or("");
    // The order decides the word. A measurement not judged says so in its rows before any rule is
    // looked at. NO DATA goes only to rows where the test or the master has no reading: with ten
    // rows and one unreadable, nine can still say PASS. In a failed measurement the rows not
    // listed as failing end here as PASS too.
    if (verdict.verdict == Verdict::NotJudged) row.result = verdictWord(Verdict::NotJudged);
    else if (limits && !rule) row.result = NoLimitResult;
    else if (verdict.verdict == Verdict::NoData && (!readingOf(figure.test) || !readingOf(figure.master)))
        row.result = verdictWord(Verdict::NoData);
    else row.result = verdictWord(Verdict::Pass);
    return row;
}

} // namespace

std::vector<CertificateTable> certificateTables(const StoredTest& test, const std::optional<Limits>& limits) {
    std::vector<CertificateTable> tables;
    for (const KeyFigureGroup& group : test.figures) {
        const MeasurementVerdict& verdict = test.verdict().of(group.kind);
        // The compression figures are maximum output's; the dropout total stands with the dropout rows.
        CertificateTable table{group.kind, std::string(measurementName(group.kind)), verdict.verdict, {}};
        // The row's place in its group, from 0 again for each table; limitRule takes it beside the
        // figure's own index.
        size_t r = 0;
        for (const KeyFigure& figure : group.figures)
            table.rows.push_back(rowOf(test.value, group, figure, r++, verdict, limits));
        tables.push_back(std::move(table));
    }
    return tables;
}

} // namespace qvn
