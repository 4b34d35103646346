#pragma once
// The verdict a test is stored with, as the station's measurement assurance
// makes it: a reference roll's test is its verification (judged against the
// reference's accepted figures, and remembered as the station's last one),
// and every test carries the marks of what the station knew against itself.
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace qvn {

// `judged` is the test's verdict against its master by the limits; dir the station directory.
TestVerdict assuredVerdict(const std::filesystem::path& dir, const RollTest& test, TestVerdict judged,
                           std::time_t now);

// The verdict's line at the end of the test: a verification says what drifted
// ("Verification FAIL: drifted 1 dB compression 10,000Hz"), any other test its
// verdict with its marks ("Verdict: PASS - station not verified").
std::string assuredVerdictLine(const TestVerdict& verdict);

} // namespace qvn
