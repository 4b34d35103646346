#pragma once
// A test of a reference roll judged against the figures accepted for it, by
// the verification tolerances: a figure that moved further has drifted, and
// the test set with it.
#include "assurance/assurance_file.h"
#include "measurement/key_figures.h"
#include "measurement/verdict.h"

namespace qvn {

// PASS when every figure lies within its measurement's tolerance of the
// accepted one; FAIL with each drifted figure as a failing row (the accepted
// value in the master's place); NO DATA where the test or the reference has no
// number for a figure. A measurement without a tolerance is NOT JUDGED.
// judgedAgainst names the reference and its accepted record.
TestVerdict verifyReference(const KeyFigures& figures, const ReferenceRoll& reference,
                            const AssuranceSettings& settings);

// The labels of the failing rows ("16.5kHz", "1 dB compression 10,000Hz"): what the verification says drifted.
std::vector<std::string> driftedFigures(const TestVerdict& verdict);

} // namespace qvn
