/*
 * Runs the bench server as a child process for the length of a test. The constructor spawns it
 * with standard output on a pipe and waits for its first line, from which it cuts the address or
 * terminal name that busOption later hands to the station. Both kill and the destructor reap the
 * child, and pid_ above zero marks one that still has to be reaped.
 */
#include "e2e/benchsim_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qvn::test {

namespace {

constexpr int kStartTimeoutMs = 5000;
constexpr std::string_view kListeningPrefix = "qvn-benchsim: listening on ";
constexpr std::string_view kTerminalPrefix = "qvn-benchsim: serial port on ";

// The first line the server prints; empty when none comes in time.
std::string firstLine(int fd) {
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos) {
        // The timeout applies to each byte, not to the whole line. A timeout, an error or end of
        // file drops what was read so far and gives an empty line.
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, kStartTimeoutMs) <= 0 || ::read(fd, &c, 1) != 1) return {};
        line += c;
    }
    return line;
}

} // namespace

BenchsimProcess::BenchsimProcess(const std::filesystem::path& stationDir, const std::vector<std::string>& options) {
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "no pipe for qvn-benchsim";
        return;
    }
    std::vector<std::string> args = {QVN_BENCHSIM_BINARY, "--station-dir=" + stationDir.string()};
    args.insert(args.end(), options.begin(), options.end());
    // Port 0 lets the system choose a free port, which is why the address has to be read from the
    // server's output.
    if (std::find(options.begin(), options.end(), "--pty") == options.end()) args.push_back("--listen=127.0.0.1:0");
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must not change or go away before the
    // spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    int spawned = posix_spawn(&pid_, QVN_BENCHSIM_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) pid_ = -1;
    // The parent's write end is closed by now, so a server that exits early ends the read at once
    // instead of after the timeout.
    std::string line = pid_ > 0 ? firstLine(out[0]) : std::string();
    ::close(out[0]);
    if (!line.empty()) line.pop_back(); // its line end
    for (std::string_view prefix : {kListeningPrefix, kTerminalPrefix})
        if (line.rfind(prefix, 0) == 0) target_ = line.substr(prefix.size());
    if (target_.empty()) ADD_FAILURE() << "qvn-benchsim did not come up: '" << line << "'";
}

BenchsimProcess::~BenchsimProcess() {
    // Also guards the call below: signalling pid -1 would reach every process this user may
    // signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::string BenchsimProcess::busOption() const { return "prologix:" + target_; }

void BenchsimProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Keeps the destructor from signalling a pid already reaped; target_ stays, so busOption still
    // names the old address.
    pid_ = -1;
}

} // namespace qvn::test
