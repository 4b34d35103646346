#pragma once
// The test in a station directory's working files, read once for the screens
// and the verdict. The directory is always named: nothing here reads the
// process's current directory by itself.
#include "measurement/roll_test.h"

#include <filesystem>
#include <optional>

namespace qvn {

// The automatic test against the working master files, as far as its files
// are there. nullopt when no test has left its results here yet (its
// frequency response values or its header are missing).
std::optional<RollTest> readWorkingTest(const std::filesystem::path& dir);

// The same for a single test of the kind against the comparison kept with key
// M; nullopt also for a kind that has no single test.
std::optional<RollTest> readWorkingSingleTest(const std::filesystem::path& dir, TestKind kind);

// For the chart screens, which show every value and header file: the same,
// but throws WorkingFileFailure naming the first of those files, in the order
// the screens show them, that cannot be opened.
std::optional<RollTest> readWorkingTestForScreens(const std::filesystem::path& dir);
std::optional<RollTest> readWorkingSingleTestForScreens(const std::filesystem::path& dir, TestKind kind);

// The working master files alone, as far as they are there (a stored test
// without its master is shown against them).
RollResults readWorkingMaster(const std::filesystem::path& dir);

} // namespace qvn
