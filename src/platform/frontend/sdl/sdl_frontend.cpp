#include "platform/frontend/sdl/sdl_frontend.h"

#include "platform/font/utf8.h"
#include "platform/frontend/sdl/display_raster.h"
#include "platform/frontend/sdl/sdl_key_map.h"
#include "platform/program_exit.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

namespace {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr Uint32 CursorBlinkMs = 266; // each half of the cursor's blink
constexpr int WindowFrameAllowance = 64; // room left for the title bar when fitting the window
constexpr const char* WindowTitle = "qvn-station";

// SDL's stand-ins that draw into memory or read only input devices: a window nobody can see.
bool invisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string environmentValue(const char* name) {
    const char* value = SDL_getenv(name);
    return value ? value : "";
}

// The drivers to try: the one SDL_VIDEODRIVER names, else SDL's own list less its invisible
// ones, and less Wayland when no compositor is named (asking for one would only print
// libwayland's complaint about XDG_RUNTIME_DIR).
std::vector<std::string> videoDrivers() {
    if (std::string named = environmentValue("SDL_VIDEODRIVER"); !named.empty()) return {named};
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (invisibleDriver(driver) || (driver == "wayland" && environmentValue("WAYLAND_DISPLAY").empty())) continue;
        drivers.push_back(driver);
    }
    return drivers;
}

// Why a driver did not start, in the operator's terms: SDL itself often only says that
// video "has not been initialized" or the driver is "not available".
std::string whyNot(const std::string& driver) {
    const std::string sdlError = SDL_GetError();
    if (!sdlError.empty() && sdlError.find("has not been initialized") == std::string::npos &&
        sdlError.find("not available") == std::string::npos)
        return driver + ": " + sdlError;
    if (driver == "x11") {
        const std::string display = environmentValue("DISPLAY");
        return display.empty() ? "DISPLAY is not set" : "no X display answers at DISPLAY=" + display;
    }
    if (driver == "wayland") return "no Wayland display answers at WAYLAND_DISPLAY=" + environmentValue("WAYLAND_DISPLAY");
    if (driver == "KMSDRM") return "no graphics card to draw on directly (KMS/DRM)";
    return "SDL's " + driver + " driver did not start";
}

// Starts SDL's video on the first driver that reaches a real display; throws with
// what stood in each one's way when none does.
void startVideo(bool invisibleAllowed) {
    std::string problems;
    for (const std::string& driver : videoDrivers()) {
        if (!problems.empty()) problems += "; ";
        if (invisibleDriver(driver) && !invisibleAllowed) {
            problems += "SDL_VIDEODRIVER names SDL's invisible \"" + driver + "\" driver";
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        SDL_ClearError();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
        problems += whyNot(driver);
    }
    if (environmentValue("WAYLAND_DISPLAY").empty() && environmentValue("SDL_VIDEODRIVER").empty())
        problems += std::string(problems.empty() ? "" : "; ") + "WAYLAND_DISPLAY is not set";
    throw std::runtime_error(problems.empty() ? "SDL has no video driver" : problems);
}

// The largest whole scale at which the window fits the screen it opens on.
int fittedScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int scale = std::min(usable.w / ScreenWidth, (usable.h - WindowFrameAllowance) / ScreenHeight);
    return std::max(scale, 1);
}

// The title as Latin-1, which the legacy WM_NAME declares: a dash becomes '-', what else
// Latin-1 lacks '?'.
std::string latin1Title(const std::string& title) {
    std::string out;
    for (size_t i = 0; i < title.size();) {
        const char32_t c = nextUtf8Character(title, i);
        out += c <= 0xFF ? static_cast<char>(c) : c == U'\u2013' || c == U'\u2014' ? '-' : '?';
    }
    return out;
}

// SDL leaves _NET_WM_NAME at the first title and writes the UTF-8 bytes into WM_NAME
// labelled as Latin-1, where a dash shows garbled. On X11 both are written here: the
// UTF-8 title into _NET_WM_NAME, what window managers show, and WM_NAME in the Latin-1
// it declares.
void setX11Title(SDL_Window* window, const std::string& title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* display = info.info.x11.display;
    const auto bytes = [](const std::string& text) {
        return reinterpret_cast<const unsigned char*>(text.data());
    };
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace, bytes(title),
                    static_cast<int>(title.size()));
    const std::string legacy = latin1Title(title);
    XChangeProperty(display, info.info.x11.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes(legacy),
                    static_cast<int>(legacy.size()));
    XFlush(display);
}

class SdlFrontend final : public Frontend {
public:
    explicit SdlFrontend(const FrontendOptions& options) {
        // The station ends through its own paths; SDL must not turn signals into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A 640x480 picture needs no 3D card: SDL's software renderer into the window's own
        // surface draws the same pixels without OpenGL, whose software driver alone would take
        // some 90 MB. The environment's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        startVideo(options.invisibleWindowAllowed);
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
            throw std::runtime_error(error);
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
        setX11Title(window_, title);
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
