#pragma once
// What a test is of, as its trace records it when it begins: the program that
// tests, the roll's identification as typed and the master set it is compared
// with, so that a replay can tell a recording of another roll or another master.
#include "results/header_file.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace qvn {

// {"program": "qvn-station 1.0.0 (git ...)", "identification": {"oxide batch": ..., "roll number": ..., "operator": ...}, "master set": "NewBase",
// "master fingerprint": FINGERPRINT of the working master files in directory}.
nlohmann::json testIdentity(const HeaderFile& typed, const std::filesystem::path& directory);

} // namespace qvn
