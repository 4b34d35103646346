#pragma once
// The rows `qvn-station export` wrote, read back by outside readers: CSV by
// Python's csv module, JSON lines by nlohmann::json.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qvn::test {

// The file's rows as Python's csv module reads them (a header row first).
std::vector<std::vector<std::string>> csvRows(const std::string& file);

// One object for each line of the text.
std::vector<nlohmann::json> jsonLines(const std::string& text);

} // namespace qvn::test
