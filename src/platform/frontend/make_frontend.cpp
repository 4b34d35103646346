#include "platform/frontend/make_frontend.h"

#include "platform/frontend/headless/headless_frontend.h"
#include "platform/frontend/sdl/sdl_frontend.h"
#include "platform/frontend/terminal/terminal_frontend.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace qvn {

namespace {

constexpr const char* NoFrontendMessage =
    "no display to show the station on: there is no graphical session (DISPLAY or WAYLAND_DISPLAY) "
    "and standard input is not a terminal; choose one with --display=sdl, --display=terminal or "
    "--display=headless";

bool environmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool graphicalSession() { return environmentHas("DISPLAY") || environmentHas("WAYLAND_DISPLAY"); }

// With no --display: the window where people have a desktop, else the terminal they sit at.
std::unique_ptr<Frontend> makeDefaultFrontend(const StationOptions& options) {
    std::string sdlProblem;
    if (graphicalSession()) {
        try {
            return makeSdlFrontend(options);
        } catch (const std::runtime_error& e) {
            sdlProblem = std::string(" (") + e.what() + ")";
        }
    }
    if (::isatty(STDIN_FILENO)) return makeTerminalFrontend();
    throw std::runtime_error(NoFrontendMessage + sdlProblem);
}

} // namespace

std::unique_ptr<Frontend> makeFrontend(const StationOptions& options) {
    if (options.display == "headless") return makeHeadlessFrontend();
    if (options.display == "sdl") return makeSdlFrontend(options);
    if (options.display == "terminal") return makeTerminalFrontend();
    if (options.display.empty()) return makeDefaultFrontend(options);
    throw std::runtime_error("display '" + options.display + "' is not available; use --display=sdl, "
                             "--display=terminal or --display=headless");
}

} // namespace qvn
