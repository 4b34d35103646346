#pragma once
// One host connected to the simulated adapter: the host's bytes become lines for
// the adapter, with the limits of the adapter's serial side. A clone on a small
// board is deaf for a while after the host connects (its board resets; what comes
// at the very end of the reset arrives cut, its head lost), and while it works on
// a command it holds only what fits its input buffer; the rest is lost.
#include "platform/gpib/prologix/prologix_framing.h"
#include "sim/simulated_adapter.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qvn::sim {

struct SerialSide {
    std::chrono::milliseconds deafAfterConnect{0};
    size_t inputBytesWhileBusy = SIZE_MAX;
    // How long the adapter works on a command before it reads its input again.
    std::chrono::milliseconds busyAfterMode{0};
    std::chrono::milliseconds busyAfterInterfaceClear{0};
    std::chrono::milliseconds busyAfterSaving{0};
};

// An Uno or a Nano resets for about a second when its port opens, longer with a slow bootloader.
constexpr std::chrono::milliseconds kAr488ResetAfterConnect{1000};

// The genuine Ethernet controller takes everything at once; an AR488 on an AVR board does not.
SerialSide serialSideOf(SimulatedAdapter::Model model,
                        std::chrono::milliseconds resetAfterConnect = kAr488ResetAfterConnect);

class HostSession {
public:
    using Clock = std::chrono::steady_clock;

    HostSession(SimulatedAdapter& adapter, SerialSide side, Clock::time_point connected);

    // Bytes from the host at now; what the adapter sends back.
    std::string receive(std::string_view bytes, Clock::time_point now);
    // The held input, taken once the adapter has finished its work; call when wakeUp() has come.
    std::string resume(Clock::time_point now);
    // When held input waits for the adapter; nullopt when none does.
    std::optional<Clock::time_point> wakeUp() const;

private:
    std::string process(Clock::time_point now);
    std::chrono::milliseconds busyAfter(const prologix::LineDecoder::Line& line) const;

    SimulatedAdapter& adapter_;
    SerialSide side_;
    Clock::time_point deafUntil_;
    Clock::time_point busyUntil_;
    std::string held_; // raw input the adapter has not read yet
    prologix::LineDecoder decoder_;
};

} // namespace qvn::sim
