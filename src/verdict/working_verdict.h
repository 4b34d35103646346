#pragma once
// The verdicts of the tests in the working files, judged by "limits.toml" in
// the current directory: the limits of the master set in use, with the roll's
// product type's own keys over them.
#include "verdict/limits_file.h"
#include "verdict/verdict.h"

#include <array>

namespace qvn {

// The value files a verdict is judged from: the roll's and its master's.
struct JudgedValueFiles {
    const char* test;
    const char* master;
};

// Of the automatic test, in JudgedMeasurements order.
extern const std::array<JudgedValueFiles, MeasurementCount> AutomaticValueFiles;

// The automatic test ("frtest.qvn" .. "dptext.qvn") against the working masters.
// NOT JUDGED throughout when the limits file cannot be read or parsed.
TestVerdict judgeWorkingTest(const LimitsReading& limits);
TestVerdict judgeWorkingTest();

// A single test of a kind against the comparison kept with key M.
MeasurementVerdict judgeSingleTest(TestKind kind);

} // namespace qvn
