/*
 * Checks each text against the control code pattern before it may touch the transport's state,
 * then derives the motion from two of its digits.
 */
#include "sim/transport_controller.h"

namespace qvn::sim {

namespace {

constexpr size_t kCodeLength = 7;

bool isButtonDigit(char digit) { return digit == '0' || digit == '1' || digit == '2' || digit == '4'; }

bool isControlCode(std::string_view text) {
    if (text.size() != kCodeLength || text[0] != 'B') return false;
    for (size_t i = 1; i < kCodeLength; ++i) {
        // Only the button and speed digits vary, the rest must be '0': "B100200" passes, "B110000"
        // does not.
        bool variable = i == 1 || i == 4;
        if (variable ? !isButtonDigit(text[i]) : text[i] != '0') return false;
    }
    return true;
}

} // namespace

void TransportController::receive(std::string_view text) {
    if (!isControlCode(text)) {
        ++rejected_;
        return;
    }
    codes_.emplace_back(text);
    const char button = text[1];
    const char speed = text[4];
    // "B100100" plays; "B100000" winds forward. Button '0' is recorded but leaves the motion
    // alone.
    if (button == '1') motion_ = speed == '1' ? TransportMotion::Playing : TransportMotion::WindingForward;
    else if (button == '2') motion_ = TransportMotion::Stopped;
    else if (button == '4') motion_ = TransportMotion::Rewinding;
}

} // namespace qvn::sim
