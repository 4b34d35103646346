#pragma once
// Where the station's screens find their working files: the composition root
// changes into the station directory before anything runs, so it is the
// current one. Readers beside the station are given their directory instead.
#include <filesystem>

namespace qvn {

inline const std::filesystem::path StationDirectory{"."};

} // namespace qvn
