#include "platform/frontend/sdl/sdl_frontend.h"

#include "platform/frontend/sdl/display_raster.h"
#include "platform/keyboard/sdl_key_map.h"
#include "platform/program_exit.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace qvn {

namespace {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr Uint32 CursorBlinkMs = 266; // each half of the cursor's blink
constexpr int WindowFrameAllowance = 64; // room left for the title bar when fitting the window
constexpr const char* WindowTitle = "qvn-station";

// The largest whole scale at which the window fits the screen it opens on.
int fittedScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int scale = std::min(usable.w / ScreenWidth, (usable.h - WindowFrameAllowance) / ScreenHeight);
    return std::max(scale, 1);
}

class SdlFrontend final : public Frontend {
public:
    explicit SdlFrontend(const FrontendOptions& options) {
        // The station ends through its own paths; SDL must not turn signals into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot open the SDL display: ") + SDL_GetError());
        const int scale = options.scale > 0 ? options.scale : fittedScale();
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth * scale,
                                   ScreenHeight * scale, flags);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_)
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                         ScreenHeight);
        if (!texture_) {
            std::string error = SDL_GetError();
            release();
            throw std::runtime_error("cannot open the station window: " + error);
        }
        SDL_SetWindowMinimumSize(window_, ScreenWidth / 2, ScreenHeight / 2);
        // Keys come as key events; text input would only bring up input methods.
        SDL_StopTextInput();
    }

    ~SdlFrontend() override { release(); }

    void present(const Display& display) override {
        display_ = &display;
        redraw();
    }

    void idle(KeyBuffer& keys, std::chrono::nanoseconds maxWait) override {
        const Uint32 waitMs = static_cast<Uint32>(std::chrono::ceil<std::chrono::milliseconds>(maxWait).count());
        const Uint32 deadline = SDL_GetTicks() + waitMs;
        for (;;) {
            const Uint32 now = SDL_GetTicks();
            const Uint32 left = SDL_TICKS_PASSED(now, deadline) ? 0 : deadline - now;
            pumpEvents(keys, std::min(left, msToNextBlink(now)));
            if (left == 0) return;
        }
    }

    void waitForKey(KeyBuffer& keys, const Display& display) override {
        display_ = &display;
        while (keys.empty()) pumpEvents(keys, msToNextBlink(SDL_GetTicks()));
    }

    void showStatus(const std::string& text) override {
        const std::string title = text.empty() ? WindowTitle : std::string(WindowTitle) + " \u2013 " + text;
        SDL_SetWindowTitle(window_, title.c_str());
    }

private:
    static bool cursorPhaseOn(Uint32 now) { return (now / CursorBlinkMs) % 2 == 0; }
    static Uint32 msToNextBlink(Uint32 now) { return CursorBlinkMs - now % CursorBlinkMs; }

    // Waits up to timeoutMs for the first event, then takes every event queued.
    void pumpEvents(KeyBuffer& keys, Uint32 timeoutMs) {
        SDL_Event event;
        bool got = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(timeoutMs)) != 0
                                 : SDL_PollEvent(&event) != 0;
        while (got) {
            handle(event, keys);
            got = SDL_PollEvent(&event) != 0;
        }
        // The live video memory is what a monitor shows; redraw when the cursor blinks.
        const bool phase = cursorPhaseOn(SDL_GetTicks());
        if (phase != shownCursorPhase_ && display_ && !display_->inGraphics()) redraw();
    }

    void handle(const SDL_Event& event, KeyBuffer& keys) {
        switch (event.type) {
        case SDL_QUIT:
            // Like key 7: the program ends with exit code 0, unwinding so open files are closed.
            throw ProgramExit(ExitCode::EndedByOperator);
        case SDL_KEYDOWN:
            if (auto key = biosKeyForSdl(event.key.keysym.scancode, event.key.keysym.mod)) keys.push(*key);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redraw();
            break;
        default:
            break;
        }
    }

    void redraw() {
        if (!display_) return;
        shownCursorPhase_ = cursorPhaseOn(SDL_GetTicks());
        rasterizeDisplay(*display_, shownCursorPhase_, raster_);
        const SDL_Rect source{0, 0, raster_.width, raster_.height};
        SDL_UpdateTexture(texture_, &source, raster_.pixels.data(), raster_.width * static_cast<int>(sizeof(uint32_t)));
        const SDL_Rect target = fittedRect(raster_.width, raster_.height);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, &source, &target);
        SDL_RenderPresent(renderer_);
    }

    // Whole-number scaling when the window allows it, aspect kept, centred.
    SDL_Rect fittedRect(int width, int height) const {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &windowWidth, &windowHeight);
        const double fit = std::min(static_cast<double>(windowWidth) / width, static_cast<double>(windowHeight) / height);
        const double scale = fit >= 1.0 ? static_cast<int>(fit) : fit;
        const int w = static_cast<int>(width * scale);
        const int h = static_cast<int>(height * scale);
        return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
    }

    void release() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    const Display* display_ = nullptr;
    Raster raster_;
    bool shownCursorPhase_ = true;
};

} // namespace

std::unique_ptr<Frontend> makeSdlFrontend(const FrontendOptions& options) {
    return std::make_unique<SdlFrontend>(options);
}

} // namespace qvn
