#pragma once
// The readings of a value file's rows as the judgement takes them: the token
// of row r (the row the chart shows it in) as a number, or none when the row
// holds no number (missing, empty, a lone unit, NODATA, HIGH).
#include "measurement/roll_test.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qvn {

// A number at the start of the token (blanks and a sign allowed, exponents
// read), followed only by a unit; nullopt otherwise.
std::optional<double> readingOf(std::string_view token);

// Exactly `count` rows of a value file's content, by the token rule: token r
// is row r, rows without a token are missing.
std::vector<ValueRow> valueRows(std::string_view content, size_t count);

} // namespace qvn
