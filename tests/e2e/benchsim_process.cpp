#include "e2e/benchsim_process.h"

#include <gtest/gtest.h>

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
constexpr const char* kListeningPrefix = "qvn-benchsim: listening on 127.0.0.1:";

// The first line the server prints; empty when none comes in time.
std::string firstLine(int fd) {
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, kStartTimeoutMs) <= 0 || ::read(fd, &c, 1) != 1) return {};
        line += c;
    }
    return line;
}

} // namespace

BenchsimProcess::BenchsimProcess(const std::filesystem::path& stationDir, const std::string& scenario) {
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "no pipe for qvn-benchsim";
        return;
    }
    std::vector<std::string> args = {QVN_BENCHSIM_BINARY, "--listen=127.0.0.1:0", "--station-dir=" + stationDir.string()};
    if (!scenario.empty()) args.push_back("--scenario=" + scenario);
    std::vector<char*> argv;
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
    std::string line = pid_ > 0 ? firstLine(out[0]) : std::string();
    ::close(out[0]);
    if (line.rfind(kListeningPrefix, 0) == 0) port_ = std::stoul(line.substr(std::string(kListeningPrefix).size()));
    else ADD_FAILURE() << "qvn-benchsim did not come up: '" << line << "'";
}

BenchsimProcess::~BenchsimProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::string BenchsimProcess::busOption() const { return "prologix:127.0.0.1:" + std::to_string(port_); }

void BenchsimProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace qvn::test
