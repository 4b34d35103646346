#pragma once
// A Prologix-protocol GPIB controller in front of the simulated bench: it takes
// the host's decoded lines (adapter commands or instrument data) and gives
// back the bytes the adapter would send to the host.
#include "platform/gpib/prologix/prologix_framing.h"
#include "sim/bench_clock.h"
#include "sim/simulated_bench.h"

#include <string>

namespace qvn::sim {

class SimulatedAdapter {
public:
    static constexpr const char* kVersion = "qvn-benchsim Prologix-protocol GPIB controller simulator version 1.0";

    SimulatedAdapter(SimulatedBench& bench, BenchClock& clock);

    // The reply to the host, possibly empty (most commands and all data lines have none).
    std::string handle(const prologix::LineDecoder::Line& line);

private:
    struct Settings {
        int address = 0;
        bool endOfTextEnabled = false;
        char endOfText = 0;
    };

    std::string command(const std::string& name, const std::string& argument);
    std::string readReply();
    std::string serialPoll(const std::string& argument);

    SimulatedBench& bench_;
    BenchClock& clock_;
    Settings settings_;
};

} // namespace qvn::sim
