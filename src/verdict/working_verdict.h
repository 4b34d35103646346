#pragma once
// The verdict of a test in a station directory, judged by that directory's
// "limits.toml": the limits of the master set in use, with the roll's product
// type's own keys over them.
#include "measurement/roll_test.h"
#include "measurement/verdict.h"

#include <filesystem>

namespace qvn {

// The test by dir's limits file; NOT JUDGED throughout when it cannot be read or parsed.
TestVerdict judgeWorkingTest(const RollTest& test, const std::filesystem::path& dir);

// The automatic test in dir's working files; NOT JUDGED when there is none.
TestVerdict judgeWorkingTest(const std::filesystem::path& dir);

} // namespace qvn
