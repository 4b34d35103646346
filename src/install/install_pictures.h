#pragma once
// Installation data: the three pictures the shell shows, written as PCX files.
#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Writes "Machine.PCX", "Main.pcx" and "Waitms.pcx" into dir, each only when
// missing; returns the names it created. Throws std::runtime_error when a file
// cannot be written.
std::vector<std::string> installPictures(const std::filesystem::path& dir);

} // namespace qvn
