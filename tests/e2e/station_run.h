#pragma once
// Runs the real qvn-station binary in a station directory and collects what it left.
#include <filesystem>
#include <string>
#include <vector>

namespace qvn::test {

struct StationRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
    std::vector<std::string> traceLines;
};

// The arguments of a station run, on the simulated bench unless they name a bus
// (a station has no bus of its own); init and the reader commands as they are.
std::vector<std::string> onSimulatedBenchUnlessNamed(const std::vector<std::string>& args);

// Runs `qvn-station ARGS...` (onSimulatedBenchUnlessNamed) in dir with stdin from /dev/null; the trace is read from
// dir/trace.jsonl when --trace is not among the arguments it adds --trace=trace.jsonl.
StationRun runStation(const std::filesystem::path& dir, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {});

// `qvn-station init` in dir.
int initStation(const std::filesystem::path& dir);

} // namespace qvn::test
