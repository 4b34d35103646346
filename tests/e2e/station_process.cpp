/*
 * Forks a child that enters the station directory first, so its output files land there, then sets
 * up streams and time zone and becomes the station binary. The parent gets the process id at once
 * and has to wait for the child itself.
 */
#include "e2e/station_process.h"

#include "e2e/station_run.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace qvn::test {

pid_t startStationProcess(const std::filesystem::path& dir, const std::vector<std::string>& args,
                          const std::string& prefix) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (::chdir(dir.c_str()) != 0) _exit(127);
    std::vector<std::string> all{QVN_STATION_BINARY};
    const std::vector<std::string> given = onSimulatedBenchUnlessNamed(args);
    all.insert(all.end(), given.begin(), given.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen((prefix + "-out.txt").c_str(), "w", stdout) ||
        !std::freopen((prefix + "-err.txt").c_str(), "w", stderr))
        _exit(127);
    ::setenv("TZ", "UTC", 1);
    ::execv(QVN_STATION_BINARY, argv.data());
    // Reached only when execv fails; _exit skips the exit handlers inherited from the test
    // process.
    _exit(127);
}

} // namespace qvn::test
