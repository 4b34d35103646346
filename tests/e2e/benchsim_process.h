#pragma once
// A qvn-benchsim of the build, serving on a free loopback port for one test.
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace qvn::test {

class BenchsimProcess {
public:
    // Started in stationDir (whose headers name the roll); fails the test when it does not come up.
    explicit BenchsimProcess(const std::filesystem::path& stationDir, const std::string& scenario = {});
    ~BenchsimProcess(); // stops it unless it was killed
    BenchsimProcess(const BenchsimProcess&) = delete;
    BenchsimProcess& operator=(const BenchsimProcess&) = delete;

    bool running() const { return pid_ > 0 && port_ != 0; }
    // "prologix:127.0.0.1:PORT"
    std::string busOption() const;
    // As a crash or a pulled cable would: no goodbye.
    void kill();

private:
    pid_t pid_ = -1;
    unsigned port_ = 0;
};

} // namespace qvn::test
