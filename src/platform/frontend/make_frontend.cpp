#include "platform/frontend/make_frontend.h"

#include "platform/frontend/headless/headless_frontend.h"
#include "platform/frontend/sdl/sdl_frontend.h"
#include "platform/frontend/terminal/terminal_frontend.h"

#include <stdexcept>
#include <unistd.h>

namespace qvn {

namespace {

constexpr const char* NoFrontendMessage =
    "no display to show the station on: there is no graphical session (DISPLAY or WAYLAND_DISPLAY) "
    "and standard input is not a terminal; choose one with --display=sdl, --display=terminal or "
    "--display=headless";

// With no --display: the window where people have a desktop, else the terminal they sit at.
std::unique_ptr<Frontend> makeDefaultFrontend(const FrontendOptions& options) {
    std::string sdlProblem;
    if (options.graphicalSession) {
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

std::unique_ptr<Frontend> makeFrontend(const FrontendOptions& options) {
    switch (options.display) {
    case DisplayChoice::Headless: return makeHeadlessFrontend();
    case DisplayChoice::Sdl: return makeSdlFrontend(options);
    case DisplayChoice::Terminal: return makeTerminalFrontend();
    case DisplayChoice::Automatic: break;
    }
    return makeDefaultFrontend(options);
}

} // namespace qvn
