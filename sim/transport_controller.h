#pragma once
// The simulated tape transport. It takes control codes "B" + six digits: the
// first digit presses a button (1 forward, 2 stop, 4 reverse, 0 releases all),
// the fourth picks the speed (1 play speed, 2 or 4 winding, 0 as the button implies).
// The buttons are momentary, so the motion lasts until the next button.
#include <string>
#include <string_view>
#include <vector>

namespace qvn::sim {

enum class TransportMotion { Stopped, Playing, WindingForward, Rewinding };

class TransportController {
public:
    // Texts that are not control codes are ignored (the device cannot say so on the bus) and counted.
    void receive(std::string_view text);
    void setRemote(bool remote) { remote_ = remote; }

    TransportMotion motion() const { return motion_; }
    bool remote() const { return remote_; }
    const std::vector<std::string>& codes() const { return codes_; }
    size_t rejectedCount() const { return rejected_; }

private:
    TransportMotion motion_ = TransportMotion::Stopped;
    bool remote_ = false;
    std::vector<std::string> codes_;
    size_t rejected_ = 0;
};

} // namespace qvn::sim
