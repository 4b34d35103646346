/*
 * Turns the display choice into a front end. An explicit choice goes straight to its own factory
 * and never falls back to another; the automatic choice tries the window first, then the terminal,
 * and ends the program when neither can be had.
 */
#include "platform/frontend/make_frontend.h"

#include "platform/frontend/headless/headless_frontend.h"
#include "platform/frontend/sdl/sdl_frontend.h"
#include "platform/frontend/terminal/terminal_frontend.h"
#include "platform/program_exit.h"

#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace qvn {

namespace {

constexpr const char* NoFrontendMessage =
    "no display to show the station on: there is no graphical session (DISPLAY or WAYLAND_DISPLAY) "
    "and standard input is not a terminal; choose one with --display=sdl, --display=terminal or "
    "--display=headless";

// The window as --display=sdl asks for it: there, or the program ends saying why.
std::unique_ptr<Frontend> makeWindow(const FrontendOptions& options) {
    try {
        return makeSdlFrontend(options);
    } catch (const std::runtime_error& e) {
        // Turns the window's failure into a program exit with its own code, keeping the reason in
        // the message.
        throw ProgramExit(ExitCode::GraphicsModeNotSet, std::string("cannot open a window: ") + e.what());
    }
}

// With no --display: the window where people have a desktop, else the terminal they sit at.
std::unique_ptr<Frontend> makeDefaultFrontend(const FrontendOptions& options) {
    // Stays empty while no window attempt has failed; the text decides below between a plain
    // fallback, a warned one and the two exit messages.
    std::string sdlProblem;
    if (options.graphicalSession) {
        try {
            return makeSdlFrontend(options);
        } catch (const std::runtime_error& e) {
            sdlProblem = e.what();
        }
    }
    // Only standard input is tested, so redirected output does not rule the terminal out.
    if (::isatty(STDIN_FILENO)) {
        // Printed before the terminal front end is made.
        if (!sdlProblem.empty()) std::cerr << "cannot open a window (" << sdlProblem << "); using the terminal\n";
        return makeTerminalFrontend();
    }
    if (sdlProblem.empty()) throw ProgramExit(ExitCode::GraphicsModeNotSet, NoFrontendMessage);
    throw ProgramExit(ExitCode::GraphicsModeNotSet, "cannot open a window (" + sdlProblem + ") and standard input is "
                                                    "not a terminal; choose --display=terminal or --display=headless");
}

} // namespace

std::unique_ptr<Frontend> makeFrontend(const FrontendOptions& options) {
    switch (options.display) {
    case DisplayChoice::Headless: return makeHeadlessFrontend();
    case DisplayChoice::Sdl: return makeWindow(options);
    case DisplayChoice::Terminal: return makeTerminalFrontend();
    // Leaves the switch for the default choice below.
    case DisplayChoice::Automatic: break;
    }
    return makeDefaultFrontend(options);
}

} // namespace qvn
