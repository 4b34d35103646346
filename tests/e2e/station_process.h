#pragma once
// The real qvn-station started as a child process that the test can watch,
// wait for or kill at any moment.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qvn::test {

// Starts `qvn-station ARGS...` (on the simulated bench unless they name a bus) in dir with TZ=UTC, stdin from /dev/null and its
// output in dir/PREFIX-out.txt and dir/PREFIX-err.txt; returns its process id.
pid_t startStationProcess(const std::filesystem::path& dir, const std::vector<std::string>& args,
                          const std::string& prefix);

} // namespace qvn::test
