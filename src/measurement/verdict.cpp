/*
 * Puts verdicts into words, folds the measurements' verdicts into one by precedence, and builds
 * the starting verdict of an unjudged test.
 */
#include "measurement/verdict.h"

namespace qvn {

std::string_view verdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Pass: return "PASS";
    case Verdict::Fail: return "FAIL";
    case Verdict::NoData: return "NO DATA";
    case Verdict::NotJudged: break;
    }
    return "NOT JUDGED";
}

Verdict combinedVerdict(const std::array<MeasurementVerdict, MeasurementCount>& measurements) {
    bool noData = false, notJudged = false;
    for (const MeasurementVerdict& m : measurements) {
        // One failure settles the result, but NoData must wait for the loop's end because a later
        // measurement may still be a Fail.
        if (m.verdict == Verdict::Fail) return Verdict::Fail;
        noData = noData || m.verdict == Verdict::NoData;
        notJudged = notJudged || m.verdict == Verdict::NotJudged;
    }
    if (noData) return Verdict::NoData;
    return notJudged ? Verdict::NotJudged : Verdict::Pass;
}

TestVerdict notJudged() {
    TestVerdict verdict;
    // The default verdicts are already NotJudged; only the kinds are missing.
    for (size_t i = 0; i < MeasurementCount; ++i) verdict.measurements[i].measurement = JudgedMeasurements[i];
    return verdict;
}

} // namespace qvn
