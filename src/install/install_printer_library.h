#pragma once
// Installation data: the printer driver library "gxPrint.GXL".
#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Writes "gxPrint.GXL" into dir when it is missing: the driver "HPDSKCVH.PRD"
// prints to CUPS's default destination when CUPS has one now, else into the
// folder "prints" of dir. Returns the names it created. Throws
// std::runtime_error when the file cannot be written.
std::vector<std::string> installPrinterLibrary(const std::filesystem::path& dir);

} // namespace qvn
