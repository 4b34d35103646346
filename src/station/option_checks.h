#pragma once
// Checks of option values shared by the program and its sub-commands, so
// that a number with a unit is refused in the same words everywhere.
#include <CLI/CLI.hpp>

#include <climits>

namespace qvn {

// A whole number of `unit` from `from` to `to`: "wants a whole number of seconds from 1 to 3600, not 0".
// Its type name in the help is the unit in capitals (SECONDS).
CLI::Validator wholeNumberOf(const char* unit, int from, int to = INT_MAX);

} // namespace qvn
