/*
 * Rows and gaps are gathered first, and result derives the verdict from them afterwards, so the
 * order of the calls to fail and noData does not matter.
 */
#include "verdict/measurement_judgement.h"

#include <cstdio>

namespace qvn {

void MeasurementJudgement::fail(FailingRow row) {
    // Overwrites whatever measurement the caller left in the row, so the row always names the
    // measurement being judged.
    row.measurement = verdict_.measurement;
    verdict_.failingRows.push_back(std::move(row));
}

MeasurementVerdict MeasurementJudgement::result() const {
    MeasurementVerdict verdict = verdict_;
    if (!verdict.failingRows.empty()) verdict.verdict = Verdict::Fail;
    else verdict.verdict = noData_ ? Verdict::NoData : Verdict::Pass;
    return verdict;
}

std::string decimalText(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace qvn
