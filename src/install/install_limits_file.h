#pragma once
// Installation data: the limits file "limits.toml" with commented defaults.
#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Writes "limits.toml" into dir when it is missing (an existing one is the
// service engineer's and is never overwritten). Returns the names it created.
// Throws std::runtime_error when the file cannot be written.
std::vector<std::string> installLimitsFile(const std::filesystem::path& dir);

} // namespace qvn
