#pragma once
// Chooses the file manager's backend from the archive option: empty for
// SQLite files in the station directory, a postgresql:// URL for the plant
// database shared by every station.
#include "platform/isam/isam_backend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qvn {

// Throws std::invalid_argument for an archive option the station cannot use
// (see checkArchiveOption).
std::unique_ptr<IsamBackend> makeIsamBackend(const std::string& archive, const std::filesystem::path& dir,
                                             const std::string& station,
                                             IsamAccess access = IsamAccess::ReadWrite);

} // namespace qvn
