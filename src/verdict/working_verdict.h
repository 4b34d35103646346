#pragma once
// The verdicts of the tests in the working files, judged by "limits.toml" in
// the current directory: the limits of the master set in use, with the roll's
// product type's own keys over them.
#include "verdict/limits_file.h"
#include "verdict/verdict.h"

#include <array>
#include <filesystem>

namespace qvn {

// The value files a verdict is judged from: the roll's and its master's.
struct JudgedValueFiles {
    const char* test;
    const char* master;
};

// Of the automatic test, in JudgedMeasurements order.
extern const std::array<JudgedValueFiles, MeasurementCount> AutomaticValueFiles;

// The automatic test ("frtest.qvn" .. "dptext.qvn") against the working masters,
// the files in dir (a folder of working files other than the station's own).
// NOT JUDGED throughout when the limits file cannot be read or parsed.
TestVerdict judgeWorkingTest(const LimitsReading& limits, const std::filesystem::path& dir = ".");
TestVerdict judgeWorkingTest();

// A single test of a kind against the comparison kept with key M.
MeasurementVerdict judgeSingleTest(TestKind kind);

} // namespace qvn
