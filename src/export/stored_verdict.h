#pragma once
// The verdict stored with a test, as readers beside the station show it.
#include <string>
#include <vector>

namespace qvn {

// A test stored without a verdict.
inline constexpr const char* NotJudgedText = "NOT JUDGED";

struct StoredVerdict {
    std::string verdict = NotJudgedText; // "PASS", "FAIL", "NO DATA" or NotJudgedText
    std::vector<std::string> failingRows; // one text a failing row, as the review prompt names it
};

} // namespace qvn
