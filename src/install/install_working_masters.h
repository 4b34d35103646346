#pragma once
// Installation data: the working master files, so that a new station's first
// test (main-menu key 9) and its charts compare with the NewBase starter master
// until the operator chooses a master set with main-menu key 1.
#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Copies each NewBase set file ("nb1.qvn".."nb14.qvn", see installStarterMasters)
// onto its working master file when that is missing; returns the names it
// created. Throws std::runtime_error when a copy fails.
std::vector<std::string> installWorkingMasters(const std::filesystem::path& dir);

} // namespace qvn
