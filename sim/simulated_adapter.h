#pragma once
// A Prologix-protocol GPIB controller in front of the simulated bench: it takes
// the host's decoded lines (adapter commands or instrument data) and gives
// back the bytes the adapter would send to the host. It is the genuine
// controller or an AR488 clone, which differs where a host can trip on it: its
// interface clear clears no device, ++auto stores a setting and sends nothing to
// the bus, ++savecfg with any argument writes its EEPROM, ++spoll 0 is refused.
#include "platform/gpib/prologix/prologix_framing.h"
#include "sim/bench_clock.h"
#include "sim/simulated_bench.h"

#include <chrono>
#include <string>

namespace qvn::sim {

class SimulatedAdapter {
public:
    enum class Model { Prologix, Ar488 };
    static constexpr const char* kVersion = "Prologix GPIB-ETHERNET Controller version 01.06.06.00 (qvn-benchsim)";
    static constexpr const char* kAr488Version = "AR488 GPIB controller, ver. 0.51.29, 18/03/2025 (qvn-benchsim)";

    SimulatedAdapter(SimulatedBench& bench, BenchClock& clock, Model model = Model::Prologix);

    // The reply to the host, possibly empty (most commands and all data lines have none).
    std::string handle(const prologix::LineDecoder::Line& line);

    Model model() const { return model_; }
    // How often the clone's settings were written to its EEPROM.
    int eepromWrites() const { return eepromWrites_; }
    // How long the line handled last keeps the adapter from the host: a read that saw neither EOI nor its
    // end byte waits out ++read_tmo_ms.
    std::chrono::milliseconds readWait() const { return readWait_; }

private:
    struct Settings {
        int address = 0;
        bool endOfTextEnabled = false;
        char endOfText = 0;
        int endOfString = 0; // ++eos, read back by hosts; the simulated devices need no terminator
        bool eoiOnSend = false; // ++eoi
        int readTimeoutMs = 500; // ++read_tmo_ms
    };

    std::string command(const std::string& name, const std::string& argument);
    // ++read with its argument: "eoi", an end byte's number.
    std::string readReply(const std::string& argument);
    std::string serialPoll(const std::string& argument);
    // The answer to an argument out of range.
    std::string refused() const;

    SimulatedBench& bench_;
    BenchClock& clock_;
    Model model_;
    Settings settings_;
    int eepromWrites_ = 0;
    std::chrono::milliseconds readWait_{0};
};

} // namespace qvn::sim
