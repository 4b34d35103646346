#pragma once
// A fixed set of working files for the chart screens: a plausible roll under
// test and master roll for all six measurements, header files included, and
// the single-test files and comparison copies of the four single-test views.
#include <string>
#include <vector>

namespace qvn::test {

// Writes every file into the current directory.
void writeChartFixtures();

// One line per value, each ended by a newline.
std::string linesOf(const std::vector<std::string>& lines);

// The twelve header lines of a fixture roll.
std::string fixtureHeader(const std::string& rollNumber, const std::string& operatorName);

} // namespace qvn::test
