#include "platform/speaker/sdl_speaker.h"

#include "platform/clock/clock.h"
#include "platform/frontend/headless/headless_frontend.h"
#include "core/station.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace qvn {
namespace {

// A station without a sound card still plays its tune: silently, each tone taking its time.
TEST(SdlSpeaker, WithoutAnAudioDeviceTonesAreSilentButTakeTheirTime) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Station::Services services;
    services.clock = makeClock("virtual");
    services.frontend = makeHeadlessFrontend();
    services.speaker = makeSdlSpeaker();
    services.wallTimeAtStart = 0;
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    Station station(StationSettings{}, std::move(services));
    station.playTone(523, 500);
    station.playTone(296, 10); // the speaker's shortest tone is 75 ms
    EXPECT_EQ(station.nowMs(), 575u);
}

} // namespace
} // namespace qvn
