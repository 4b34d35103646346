#pragma once
// The station's measurement assurance file, with its defaults commented.
#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Writes "assurance.toml" into dir when it is missing (an existing one is never
// overwritten). Returns the names it created; throws std::runtime_error when it cannot be written.
std::vector<std::string> installAssuranceFile(const std::filesystem::path& dir);

} // namespace qvn
