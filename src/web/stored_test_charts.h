#pragma once
// The six chart screens of a stored test as PNG files, drawn by the station's
// own chart code: the test's stored files against the master stored with it
// (or the working master files of the served station directory, as a review
// of that test shows them at the station), judged by the directory's
// "limits.toml" for their badges, so the pixels equal the station's screen dumps.
#include "platform/isam/isam_backend.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace qvn {

inline constexpr size_t ChartScreenCount = 6;

// A file a screen needs is missing (a test stored without its files, or no
// working master files in the served directory).
struct ChartFilesMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One PNG a screen, in the order the station shows them. Works in a private
// temporary folder; never touches the station directory's files.
std::vector<std::vector<uint8_t>> drawStoredTestCharts(const std::vector<StoredFile>& files,
                                                       const std::filesystem::path& stationDir);

} // namespace qvn
