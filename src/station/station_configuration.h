#pragma once
// The station's configuration file: what an installation fixes once instead of
// on every command line. Only the bus is read from it, so that a station never
// measures on the simulated bench because nobody said otherwise.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qvn {

// Where the configuration is looked for, the first file that names a bus winning:
// the station directory's own, then the installation's.
inline constexpr const char* StationConfigurationFile = "station.conf";
inline constexpr const char* SystemConfigurationFile = "/etc/qvn-station/station.conf";

// The bus a file names (`bus = VALUE`; blank lines and lines starting with # are
// ignored), or none when the file is not there or names no bus. A line the file
// cannot mean, or a file that is there and cannot be read, ends the program with
// BadOptions naming the file and line.
std::optional<std::string> configuredBus(const std::filesystem::path& file);

// The bus given on the command line, else the first configuration file's of
// `files`; with neither, the program ends with BadOptions and one line naming the choices.
std::string chooseBus(const std::string& option, const std::vector<std::filesystem::path>& files);

} // namespace qvn
