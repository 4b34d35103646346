/*
 * Runs the station binary through a shell command line and collects its exit code, captured output
 * and trace. runStation completes its arguments with onSimulatedBenchUnlessNamed, quotes each word
 * for the shell and blocks until the binary ends; only then are the captures read back from the
 * station directory. initStation builds its own command line and returns just the exit code.
 */
#include "e2e/station_run.h"

#include "support/shell_quote.h"
#include "support/test_station.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace qvn::test {

std::vector<std::string> onSimulatedBenchUnlessNamed(const std::vector<std::string>& args) {
    static const std::set<std::string> Commands = {"init", "export", "report", "serve", "archive"};
    for (const auto& a : args)
        if (a.starts_with("--bus") || Commands.contains(a)) return args;
    std::vector<std::string> all = args;
    all.push_back("--bus=sim");
    return all;
}

StationRun runStation(const std::filesystem::path& dir, const std::vector<std::string>& givenArgs,
                      const std::vector<std::string>& environment) {
    const std::vector<std::string> args = onSimulatedBenchUnlessNamed(givenArgs);
    bool traced = false;
    // Matches by prefix, so --trace=first-trace.jsonl counts as well and no second trace option is
    // added.
    for (const auto& a : args) traced = traced || a.rfind("--trace", 0) == 0;
    std::string command = "cd " + shellQuote(dir.string()) + " && env";
    for (const auto& e : environment) command += " " + shellQuote(e);
    command += " " + shellQuote(QVN_STATION_BINARY);
    for (const auto& a : args) command += " " + shellQuote(a);
    if (!traced) command += " --trace=trace.jsonl";
    command += " </dev/null >stdout.txt 2>stderr.txt";
    StationRun run;
    int status = std::system(command.c_str());
    // A shell ended by a signal gives -1, a value no exit code can have.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(dir / "stdout.txt");
    run.err = readFile(dir / "stderr.txt");
    std::istringstream trace(readFile(dir / "trace.jsonl"));
    for (std::string line; std::getline(trace, line);) run.traceLines.push_back(line);
    return run;
}

int initStation(const std::filesystem::path& dir) {
    std::string command = "cd " + shellQuote(dir.string()) + " && " + shellQuote(QVN_STATION_BINARY) +
                          " init >init.log 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace qvn::test
