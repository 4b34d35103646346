#pragma once
// The simulated adapter on a pseudo-terminal, like the USB model on its virtual
// serial port: the station opens the terminal's device (`device()`) as
// `--bus=prologix:/dev/pts/N`, and every open is a new connection (a clone's
// board resets on it).
#include "sim/host_session.h"
#include "sim/simulated_adapter.h"

#include <atomic>
#include <string>

namespace qvn::sim {

class PtyServer {
public:
    // Each open served with the serial side given. Throws std::runtime_error saying why no terminal could be made.
    PtyServer(SimulatedAdapter& adapter, SerialSide side);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    const std::string& device() const { return device_; }
    // Serves until stop is set (looked at a few times a second).
    void serve(const std::atomic<bool>& stop);

private:
    SimulatedAdapter& adapter_;
    SerialSide side_;
    int master_ = -1;
    std::string device_;
};

} // namespace qvn::sim
