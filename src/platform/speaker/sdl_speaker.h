#pragma once
// The PC speaker through SDL audio: a square wave at the timer's frequency.
// Without an audio device it makes no sound; the station still waits each tone out.
#include "platform/speaker/speaker.h"

#include <memory>

namespace qvn {

// tellMissingDevice: say so on standard error when there is no audio device.
std::unique_ptr<Speaker> makeSdlSpeaker(bool tellMissingDevice = true);

} // namespace qvn
