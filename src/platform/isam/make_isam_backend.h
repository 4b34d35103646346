#pragma once
// Chooses the file manager's backend from the archive option: empty for
// SQLite files in the station directory, a postgresql:// URL for the plant
// database shared by every station.
#include "platform/isam/isam_backend.h"
#include "platform/isam/pg_connection.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qvn {

// Throws std::invalid_argument for an archive option the station cannot use
// (see checkArchiveOption).
// timeoutSeconds bounds the plant database's statements and lock waits.
std::unique_ptr<IsamBackend> makeIsamBackend(const std::string& archive, const std::filesystem::path& dir,
                                             const std::string& station,
                                             IsamAccess access = IsamAccess::ReadWrite,
                                             int timeoutSeconds = DefaultDatabaseTimeoutSeconds);

} // namespace qvn
