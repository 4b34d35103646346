/*
 * Chooses the speaker; with mute set the SDL one is never made.
 */
#include "platform/speaker/make_speaker.h"

#include "platform/speaker/sdl_speaker.h"

namespace qvn {

std::unique_ptr<Speaker> makeSpeaker(const SpeakerOptions& options) {
    if (options.mute) return makeSilentSpeaker();
    return makeSdlSpeaker(options.tellMissingDevice);
}

} // namespace qvn
