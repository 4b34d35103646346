#pragma once
// Whether init finds a name taken in the station directory: by anything at all,
// a link that leads nowhere or into a loop of links included, so init never
// replaces what is there and never stops on what it cannot follow.
#include <filesystem>

namespace qvn {

inline bool nameTaken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace qvn
