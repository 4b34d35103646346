#pragma once
// The two simulated devices on their bus addresses, as both the in-process
// bus and the Prologix-protocol server see them. Times are the caller's clock.
#include "sim/audio_test_set.h"
#include "sim/roll_on_transport.h"
#include "sim/scenario.h"
#include "sim/transport_controller.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvn::sim {

class SimulatedBench {
public:
    static constexpr int kAudioTestSetAddress = 28;
    static constexpr int kTransportControllerAddress = 4;

    // Without a roll source every test measures the same roll.
    explicit SimulatedBench(Scenario scenario, RollSource rolls = {});
    SimulatedBench(const SimulatedBench&) = delete; // the test set keeps a reference to the scenario
    SimulatedBench& operator=(const SimulatedBench&) = delete;

    bool present(int address) const;
    // Interface clear and device clear to all: a new test begins on the roll now on the transport.
    void initialise();
    // A new test begins on the roll now on the transport; the devices keep what they had.
    void takeRollOnTransport();
    // Each returns false when no device answers at the address.
    bool clear(int address);
    bool setRemote(int address, bool remote);
    bool write(int address, std::string_view data, uint64_t nowMs);
    // The reply the device has ready; nullopt when it has none (or there is no device).
    std::optional<std::string> read(int address);
    std::optional<uint8_t> serialPoll(int address, uint64_t nowMs);
    bool serviceRequested(uint64_t nowMs) const;

    const Scenario& scenario() const { return scenario_; }
    AudioTestSet& audioTestSet() { return audioTestSet_; }
    TransportController& transportController() { return transportController_; }

private:
    Scenario scenario_;
    AudioTestSet audioTestSet_;
    TransportController transportController_;
    RollSource rolls_;
};

} // namespace qvn::sim
