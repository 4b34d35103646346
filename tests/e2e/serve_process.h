#pragma once
// `qvn-station serve` of the build on a free loopback port for one test, and
// GET requests to it.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qvn::test {

struct WebAnswer {
    int status = 0; // 0: no answer
    std::string contentType;
    std::string body;
};

class ServeProcess {
public:
    // Started in stationDir with the extra options (such as "--archive=URL");
    // fails the test when it does not say where it listens.
    explicit ServeProcess(const std::filesystem::path& stationDir, const std::vector<std::string>& options = {});
    ~ServeProcess(); // SIGTERM, then waits for it
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    bool listening() const { return port_ > 0; }
    WebAnswer get(const std::string& path) const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace qvn::test
