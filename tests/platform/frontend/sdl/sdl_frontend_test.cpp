// The station window on SDL's dummy video driver: events are pushed as the
// window system would deliver them.
#include "platform/frontend/sdl/sdl_frontend.h"

#include "platform/keyboard/key_codes.h"
#include "platform/program_exit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace qvn {
namespace {

// Opens a fresh front end for each test on the dummy driver. The tests push SDL events into the
// queue, call the front end and look at the key buffer, the exception or the window title.
class SdlFrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only an SDL built without its dummy video driver is a reason to skip; any
        // other failure to open the window is a fault of ours.
        if (!hasDummyVideoDriver()) GTEST_SKIP() << "this SDL has no dummy video driver";
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        FrontendOptions options;
        options.scale = 1;
        options.invisibleWindowAllowed = true;
        frontend = makeSdlFrontend(options);
    }

    static bool hasDummyVideoDriver() {
        // SDL lists the drivers it was built with, so this can be asked before any window is
        // opened.
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            if (std::string_view(SDL_GetVideoDriver(i)) == "dummy") return true;
        return false;
    }
    void TearDown() override {
        // Destroyed by hand while the driver variable is still set. After a skipped SetUp the
        // pointer is empty and this does nothing.
        frontend.reset();
        ::unsetenv("SDL_VIDEODRIVER");
    }

    // Fills in only the scan code and the modifiers; the key symbol stays zero. SDL copies the
    // event into its queue, so the local one may go.
    static void pushKey(SDL_Scancode code, uint16_t modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = code;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    // Finds the window through SDL's own numbering, trying the IDs 0 to 15, and gives null when
    // none of them exists.
    static SDL_Window* window() {
        for (Uint32 id = 0; id < 16; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }

    std::unique_ptr<Frontend> frontend;
    Display display;
    KeyBuffer keys;
};

TEST_F(SdlFrontendTest, KeysTypedDuringAWaitStayInTheTypeAheadBuffer) {
    frontend->present(display);
    pushKey(SDL_SCANCODE_9);
    pushKey(SDL_SCANCODE_UP);
    pushKey(SDL_SCANCODE_B, KMOD_LSHIFT);
    pushKey(SDL_SCANCODE_LSHIFT); // no key word of its own
    frontend->idle(keys, std::chrono::milliseconds(20));
    // The high byte is the scan code and the low byte the character: 0x0A39 is '9' (0x39), and
    // 0x3042 is the shifted 'B' (0x42).
    EXPECT_EQ(keys.remaining(), (std::vector<uint16_t>{0x0A39, keys::Up, 0x3042}));
}

TEST_F(SdlFrontendTest, WaitingForAKeyReturnsWithTheKey) {
    // The key has to be queued before the call, which otherwise would have nothing to return with.
    pushKey(SDL_SCANCODE_ESCAPE);
    frontend->waitForKey(keys, display);
    EXPECT_EQ(keys.pop(), keys::Esc);
}

TEST_F(SdlFrontendTest, ClosingTheWindowEndsLikeKeySeven) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    try {
        // Even a wait of no length has to look at the queued events.
        frontend->idle(keys, std::chrono::milliseconds(0));
        FAIL() << "the window closed and the station went on";
    } catch (const ProgramExit& exit) {
        // Code 0 and no message: closing the window is an ordinary end, not an error.
        EXPECT_EQ(exit.code(), 0);
        EXPECT_TRUE(exit.message().empty());
    }
}

TEST_F(SdlFrontendTest, TheTitleSaysWhatRunsAndHowLongIsLeft) {
    SDL_Window* w = window();
    ASSERT_NE(w, nullptr);
    frontend->showStatus("Dropout measurement \u2013 3:12 left");
    EXPECT_STREQ(SDL_GetWindowTitle(w), "qvn-station \u2013 Dropout measurement \u2013 3:12 left");
    frontend->showStatus("");
    // Without a status the dash goes as well, not just the text after it.
    EXPECT_STREQ(SDL_GetWindowTitle(w), "qvn-station");
}

} // namespace
} // namespace qvn
