#pragma once
// When the station was last verified against a reference roll, kept in the
// station directory ("verification.json") so a restart, a warm one included,
// knows it: the time of the last passing verification, and what the last one
// said.
#include "measurement/verdict.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qvn {

inline constexpr const char* VerificationStateFileName = "verification.json";

struct VerificationState {
    std::optional<std::time_t> passedAt; // the last verification that passed
    std::optional<std::time_t> lastAt;   // the last verification at all
    Verdict lastVerdict = Verdict::NotJudged;
    std::string reference;            // "reference REF-1 (record 12)"
    std::vector<std::string> drifted; // the figures the last one found drifted
};

// No file (or one that is not the station's): never verified.
VerificationState readVerificationState(const std::filesystem::path& dir);

// The verification `verdict` made at `at` becomes the station's last one; false when it cannot be written.
bool recordVerification(const std::filesystem::path& dir, const TestVerdict& verdict, std::time_t at);

} // namespace qvn
