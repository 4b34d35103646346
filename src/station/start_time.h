#pragma once
// The --start-time option: a real local calendar time, written in full.
#include <ctime>
#include <string>

namespace qvn {

// Reads "YYYY-MM-DDTHH:MM:SS" with every digit written (four for the year,
// two for the others), a year from 1980 to 2099 (the years the identification
// screens' two-digit year can name), a day that the month has and a time of
// day up to 23:59:59, as local time. Throws std::invalid_argument naming the
// option and the text for anything else. A time the clocks skip is read on
// the far side of the gap, and `skipped` (when given) says how.
std::time_t parseStartTime(const std::string& text, std::string* skipped = nullptr);

} // namespace qvn
