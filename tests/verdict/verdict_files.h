#pragma once
// Value files for judging: a roll that matches its master row for row, and
// single rows changed where a case needs it.
#include "verdict/judge_test.h"

#include <string>
#include <vector>

namespace qvn::test {

// The value file lines of a plausible roll, in JudgedMeasurements order.
std::vector<std::string> masterValueLines(TestKind measurement);
// One line per entry, each ended by a newline.
std::string valueFile(const std::vector<std::string>& lines);
// The six value files of the master; a test equal to them passes every default limit.
MeasurementValues masterValues();
// The master's files with line `row` of one measurement replaced.
MeasurementValues withLine(TestKind measurement, size_t row, const std::string& line);

} // namespace qvn::test
