#pragma once
// The simulated adapter on a TCP port, like the Ethernet model: one host at a
// time, and a new connection drops the old one.
#include "sim/host_session.h"
#include "sim/simulated_adapter.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace qvn::sim {

class AdapterServer {
public:
    // Listens on host:port (port 0: a free port, see port()), each host served with the serial side
    // given (by default the adapter model's). Throws std::runtime_error saying why not.
    AdapterServer(const std::string& host, uint16_t port, SimulatedAdapter& adapter, SerialSide side);
    AdapterServer(const std::string& host, uint16_t port, SimulatedAdapter& adapter)
        : AdapterServer(host, port, adapter, serialSideOf(adapter.model())) {}
    ~AdapterServer();
    AdapterServer(const AdapterServer&) = delete;
    AdapterServer& operator=(const AdapterServer&) = delete;

    uint16_t port() const { return port_; }
    // Serves until stop is set (looked at a few times a second).
    void serve(const std::atomic<bool>& stop);

private:
    SimulatedAdapter& adapter_;
    SerialSide side_;
    int listener_ = -1;
    uint16_t port_ = 0;
};

} // namespace qvn::sim
