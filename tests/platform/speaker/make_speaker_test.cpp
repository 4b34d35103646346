#include "platform/speaker/make_speaker.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace qvn {
namespace {

// Silence means the audio device is never opened, not a tone played at volume zero.
TEST(MakeSpeaker, MuteAndHeadlessRunsLeaveTheAudioDeviceAlone) {
    for (const auto& [display, mute] : {std::pair{"sdl", true}, std::pair{"terminal", true}, std::pair{"headless", false}}) {
        StationOptions options;
        options.display = display;
        options.mute = mute;
        auto speaker = makeSpeaker(options);
        speaker->startTone(440);
        speaker->stopTone();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << display;
    }
}

} // namespace
} // namespace qvn
