#pragma once
// Installation data: the comparison files of the single-test views, so that a
// new station's first view of each kind (test menu key 2) compares with the
// NewBase starter master until the operator keeps a single test with key M.
// Without them the view could not open, and M is only offered on the view.
#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Copies the NewBase set files of the kind ("nb1.qvn".."nb14.qvn", see
// installStarterMasters) onto each comparison curve, value and header file
// that is missing; returns the names it created. Throws std::runtime_error
// when a copy fails.
std::vector<std::string> installSingleTestComparisons(const std::filesystem::path& dir);

} // namespace qvn
