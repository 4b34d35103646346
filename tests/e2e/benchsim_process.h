#pragma once
// A qvn-benchsim of the build, serving on a free loopback port or a new
// pseudo-terminal for one test.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qvn::test {

class BenchsimProcess {
public:
    // Started in stationDir (whose headers name the roll) with the extra options (such as
    // "--adapter=ar488" or "--pty"); fails the test when it does not come up.
    explicit BenchsimProcess(const std::filesystem::path& stationDir, const std::vector<std::string>& options = {});
    ~BenchsimProcess(); // stops it unless it was killed
    BenchsimProcess(const BenchsimProcess&) = delete;
    BenchsimProcess& operator=(const BenchsimProcess&) = delete;

    bool running() const { return pid_ > 0 && !target_.empty(); }
    // "prologix:127.0.0.1:PORT" or "prologix:/dev/pts/N"
    std::string busOption() const;
    // As a crash or a pulled cable would: no goodbye.
    void kill();

private:
    pid_t pid_ = -1;
    std::string target_; // where the station reaches it
};

} // namespace qvn::test
