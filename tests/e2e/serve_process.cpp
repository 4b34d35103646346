/*
 * Runs the station's web server as a child process and sends it requests over loopback. The
 * constructor asks for port 0, so the system picks a free one, and reads the number back from the
 * server's error output. Requests go to that port, and the destructor ends the child and reaps it.
 */
#include "e2e/serve_process.h"

#include "e2e/station_process.h"
#include "support/test_station.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace qvn::test {

namespace {
constexpr const char* Listening = "listening on http://127.0.0.1:";
}

ServeProcess::ServeProcess(const std::filesystem::path& stationDir, const std::vector<std::string>& options) {
    std::vector<std::string> args{"serve", "--listen=127.0.0.1:0"};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = startStationProcess(stationDir, args, "serve");
    const auto err = stationDir / "serve-err.txt";
    // At most 200 waits of 50 ms, about 10 seconds; port_ stays 0 if the line never comes.
    for (int i = 0; i < 200 && port_ == 0; ++i) {
        const std::string said = std::filesystem::exists(err) ? readFile(err) : "";
        if (const size_t at = said.find(Listening); at != std::string::npos)
            port_ = std::atoi(said.c_str() + at + std::char_traits<char>::length(Listening));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (port_ == 0) ADD_FAILURE() << "serve did not come up: " << (std::filesystem::exists(err) ? readFile(err) : "");
}

ServeProcess::~ServeProcess() {
    // kill() with -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

WebAnswer ServeProcess::get(const std::string& path) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(60, 0);
    const auto result = client.Get(path);
    if (!result) return {};
    return {result->status, result->get_header_value("Content-Type"), result->body};
}

} // namespace qvn::test
