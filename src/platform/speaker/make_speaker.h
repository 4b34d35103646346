#pragma once
#include "platform/speaker/speaker.h"

#include <memory>

namespace qvn {

struct SpeakerOptions {
    bool mute = false; // no sound, and the audio device is never opened
    // Say once on standard error when there is no sound device; a warm restart has said it already.
    bool tellMissingDevice = true;
};

std::unique_ptr<Speaker> makeSpeaker(const SpeakerOptions& options);

} // namespace qvn
