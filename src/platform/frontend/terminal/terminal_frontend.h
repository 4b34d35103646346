#pragma once
// The station on a terminal (SSH, a plain console): text screens as UTF-8
// cells in the 16 colours, graphics screens as sixel where the terminal has
// it, else scaled into half-block characters; keys decoded from the terminal's
// bytes; Ctrl+C ends the program (ProgramExit, ExitCode::Interrupted). Throws std::runtime_error when standard input is not a terminal.
#include "platform/frontend/frontend.h"

#include <memory>

namespace qvn {

std::unique_ptr<Frontend> makeTerminalFrontend();

} // namespace qvn
