#pragma once
// What a run leaves in its station directory, for comparing two runs byte for byte.
#include <filesystem>
#include <map>
#include <string>

namespace qvn::test {

// Every file of dir and its folders by relative path, except the run's own trace and the
// archive's database and journal, which hold the real time and process of the run, and
// the tests' bench files, which name the bus they ran on.
std::map<std::string, std::string> stationFiles(const std::filesystem::path& dir);

} // namespace qvn::test
