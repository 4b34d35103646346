#pragma once
// Chooses the file manager's backend from the archive option: empty for
// SQLite files in the station directory (the only one so far).
#include "platform/isam/isam_backend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qvn {

// Throws std::invalid_argument for an archive option it does not know.
std::unique_ptr<IsamBackend> makeIsamBackend(const std::string& archive, const std::filesystem::path& dir,
                                             const std::string& station);

// The name records are marked with: QVN_STATION when set, else the host name.
std::string stationName();

} // namespace qvn
