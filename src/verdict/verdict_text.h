#pragma once
// The verdict in words for the operator: the review prompt's line and the
// notice at the end of a test.
#include "measurement/verdict.h"

#include <string>
#include <vector>

namespace qvn {

// "frequency response", "third harmonic", ...
std::string_view measurementName(TestKind measurement);

// "frequency response at 16.5kHz: -2.7 dB, master -1.4, allowed ±1.0" (UTF-8).
std::string failingRowText(const FailingRow& row);

// Every failing row of the verdict so, in measurement order.
std::vector<std::string> failingRowTexts(const TestVerdict& verdict);

// "Verdict: PASS", "Verdict: NO DATA - third harmonic", "Verdict: FAIL - " and
// the first failing row; then one line for each further failing row.
std::vector<std::string> verdictLines(const TestVerdict& verdict);

// The verdict and the measurements that gave it: "FAIL (frequency response,
// dropouts)", "NO DATA (spectral noise)", "PASS", "NOT JUDGED".
std::string verdictSummary(const TestVerdict& verdict);

// The end of an automatic test's verdict line: "Verdict: " and the summary.
std::string finishedVerdictText(const TestVerdict& verdict);

} // namespace qvn
