#pragma once
#include "platform/speaker/speaker.h"

#include <memory>

namespace qvn {

struct SpeakerOptions {
    bool mute = false; // no sound, and the audio device is never opened
};

std::unique_ptr<Speaker> makeSpeaker(const SpeakerOptions& options);

} // namespace qvn
