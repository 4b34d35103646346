#pragma once
// Which roll lies on the simulated transport: the one the station identified
// last, read from the newest header file in the station directory. The bench
// cannot learn it on the bus, and a real roll measures the same way each time.
#include <filesystem>
#include <functional>
#include <string>

namespace qvn::sim {

// The roll number field of the newest header file in dir; empty when there is none.
std::string rollNumberOnTransport(const std::filesystem::path& dir);

// Asked at every board initialisation, when a new test begins.
using RollSource = std::function<std::string()>;
RollSource rollsFromStationDirectory(std::filesystem::path dir);

} // namespace qvn::sim
