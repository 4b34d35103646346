#pragma once
// How a chart screen reads its working files: the curve into its point
// array, a value or header file into the tokens of its table.
#include <span>
#include <string>
#include <vector>

namespace qvn {

// What a curve file gave its chart.
enum class CurveRead { Numbers, NoData, NotOpened };

// Fills `points` from the highest index down, so the curve file's first number
// becomes the last point. A file with fewer numbers repeats the last number
// read into the lower points; later numbers are ignored. A file without any
// number (readCurveNumbers) leaves no point to draw (all NaN), never a flat
// curve at 0. A file that cannot be opened leaves `points` as it was.
CurveRead readCurveFile(const std::string& name, std::span<float> points);

// The first tokens of a value or header file by the token rule, at most `rows`.
// A file that cannot be opened ends the program with exit status 1.
std::vector<std::string> readTokenFile(const std::string& name, size_t rows);

} // namespace qvn
