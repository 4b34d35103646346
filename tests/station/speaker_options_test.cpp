#include "platform/speaker/make_speaker.h"
#include "station/build_station.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <tuple>

namespace qvn {
namespace {

// Silence means the audio device is never opened, not a tone played at volume zero.
TEST(MakeSpeaker, MuteAndHeadlessRunsLeaveTheAudioDeviceAlone) {
    for (const auto& [display, mute, name] : {std::tuple{DisplayChoice::Sdl, true, "sdl"},
                                              std::tuple{DisplayChoice::Terminal, true, "terminal"},
                                              std::tuple{DisplayChoice::Headless, false, "headless"}}) {
        StationOptions options;
        options.display = display;
        options.mute = mute;
        auto speaker = makeSpeaker(speakerOptions(options));
        speaker->startTone(440);
        speaker->stopTone();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << name;
    }
}

} // namespace
} // namespace qvn
