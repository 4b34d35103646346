#pragma once

namespace qvn {

// The whole program: reads the environment and the command line, then runs
// the station or `init`. Returns the exit code.
int stationMain(int argc, const char* const* argv);

} // namespace qvn
