/*
 * Builds the operator's wording from a verdict, as separate lines or as a one-line summary. Row
 * texts and measurement names are composed in one place each, so the forms agree.
 */
#include "verdict/verdict_text.h"

#include "measurement/row_table.h"

namespace qvn {

namespace {

// The measurements that gave the test its verdict, by name.
std::string measurementsWith(const TestVerdict& verdict, Verdict which) {
    std::string names;
    for (const MeasurementVerdict& m : verdict.measurements)
        if (m.verdict == which) names += (names.empty() ? "" : ", ") + std::string(measurementName(m.measurement));
    return names;
}

} // namespace

std::string_view measurementName(TestKind measurement) { return rowTable(measurement).name; }

std::string failingRowText(const FailingRow& row) {
    return std::string(measurementName(row.measurement)) + " at " + row.label + ": " + row.value + " " + row.unit +
           ", master " + row.master + ", allowed " + row.allowed;
}

std::vector<std::string> failingRowTexts(const TestVerdict& verdict) {
    std::vector<std::string> rows;
    for (const MeasurementVerdict& m : verdict.measurements)
        for (const FailingRow& row : m.failingRows) rows.push_back(failingRowText(row));
    return rows;
}

std::vector<std::string> verdictLines(const TestVerdict& verdict) {
    std::string first = "Verdict: " + std::string(verdictWord(verdict.verdict));
    const std::vector<std::string> rows = failingRowTexts(verdict);
    std::vector<std::string> lines;
    // Only a FAIL shows rows. The first joins the verdict's line and the rest follow, so three
    // failing rows give three lines; the test for empty rows keeps front() and begin() + 1 valid,
    // and a FAIL without rows becomes the bare verdict line.
    if (verdict.verdict == Verdict::Fail && !rows.empty()) {
        lines.push_back(first + " - " + rows.front());
        lines.insert(lines.end(), rows.begin() + 1, rows.end());
    } else {
        if (verdict.verdict == Verdict::NoData) first += " - " + measurementsWith(verdict, Verdict::NoData);
        lines.push_back(first);
    }
    // These lines follow whatever the verdict is, after the failing rows.
    if (!verdict.judgedAgainst.empty()) lines.push_back("Judged against " + verdict.judgedAgainst);
    for (const std::string& mark : verdict.marks) lines.push_back("Marked: " + mark);
    return lines;
}

std::string verdictSummary(const TestVerdict& verdict) {
    std::string text(verdictWord(verdict.verdict));
    // Names only the measurements that share the overall verdict: in a FAIL, one that had no data
    // goes unmentioned.
    if (verdict.verdict == Verdict::Fail || verdict.verdict == Verdict::NoData)
        text += " (" + measurementsWith(verdict, verdict.verdict) + ")";
    return text;
}

std::string finishedVerdictText(const TestVerdict& verdict) { return "Verdict: " + verdictSummary(verdict); }

} // namespace qvn
