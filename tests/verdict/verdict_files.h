#pragma once
// Value files for judging: a roll that matches its master row for row, and
// single rows changed where a case needs it.
#include "verdict/judge_test.h"

#include <array>
#include <string>
#include <vector>

namespace qvn::test {

// The content of each measurement's value file, in JudgedMeasurements order.
using MeasurementValues = std::array<std::string, MeasurementCount>;

// The value file lines of a plausible roll, in JudgedMeasurements order.
std::vector<std::string> masterValueLines(TestKind measurement);
// One line per entry, each ended by a newline.
std::string valueFile(const std::vector<std::string>& lines);
// The six value files of the master; a test equal to them passes every default limit.
MeasurementValues masterValues();
// The master's files with line `row` of one measurement replaced.
MeasurementValues withLine(TestKind measurement, size_t row, const std::string& line);

// A roll whose value files hold these contents.
RollResults rollOf(const MeasurementValues& values);
// The test's values against the master's, judged by the limits.
TestVerdict judgeValues(const MeasurementValues& test, const MeasurementValues& master, const Limits& limits);

} // namespace qvn::test
