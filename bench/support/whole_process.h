#pragma once
// Programs run as whole processes for the benchmarks that measure what a user
// runs: start to exit, their output thrown away.
#include <string>
#include <vector>

namespace qvn::bench {

// Runs the program (looked up on PATH) to its end; true when it exits with 0.
bool runProgram(const std::vector<std::string>& args);

// The wall-clock seconds of one run of the program; negative when it does not exit with 0.
double secondsToRun(const std::vector<std::string>& args);

} // namespace qvn::bench
