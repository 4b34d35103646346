#pragma once
#include <filesystem>
#include <string>

namespace qvn {

// `qvn-station init`: prepares dir as a station directory, never overwriting
// a file that is there. Prints what it created.
// archive and station as for installArchiveFile.
void initStationDirectory(const std::filesystem::path& dir, const std::string& archive, const std::string& station);

} // namespace qvn
