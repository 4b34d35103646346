#pragma once
// Installation data: a first NewBase and WashBase master set, so that a new
// station's charts have something to compare with before the operator saves a
// tested roll as master. The header files name the operator "INSTALL".
#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Writes "nb1.qvn".."nb14.qvn" and "wb1.qvn".."wb14.qvn" into dir, each only
// when missing ("nb4.qvn" and "wb4.qvn" are the master rolls' no-data lists,
// which the system never writes itself); returns the names it created.
// Throws std::runtime_error when a file cannot be written.
std::vector<std::string> installStarterMasters(const std::filesystem::path& dir);

} // namespace qvn
