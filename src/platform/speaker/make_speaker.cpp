#include "platform/speaker/make_speaker.h"

#include "platform/speaker/sdl_speaker.h"

namespace qvn {

std::unique_ptr<Speaker> makeSpeaker(const StationOptions& options) {
    // Scripted runs stay quiet; people hear the speaker unless they ask for silence.
    if (options.mute || options.display == "headless") return makeSilentSpeaker();
    return makeSdlSpeaker();
}

} // namespace qvn
