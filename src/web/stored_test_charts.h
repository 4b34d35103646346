#pragma once
// The six chart screens of a stored test as PNG files, drawn by the station's
// own chart code from the test as stored (export/charted_test.h) with the
// verdict stored with it for their badges, so the pixels equal the station's
// screen dumps of that test.
#include "export/stored_test.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qvn {

inline constexpr size_t ChartScreenCount = 6;

// One PNG a screen, in the order the station shows them. Writes nothing anywhere.
std::vector<std::vector<uint8_t>> drawStoredTestCharts(const StoredTest& test, const std::filesystem::path& stationDir);

} // namespace qvn
