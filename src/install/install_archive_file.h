#pragma once
// Installation data: the empty archive file the store adds its records to.

#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Builds an empty "oxfile" in dir (or in the plant database archive names) when
// there is none; returns {"oxfile"} when it built one, else nothing. Throws
// std::runtime_error when the file cannot be built.
std::vector<std::string> installArchiveFile(const std::filesystem::path& dir, const std::string& archive,
                                            const std::string& station = {});

} // namespace qvn
