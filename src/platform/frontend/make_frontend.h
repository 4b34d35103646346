#pragma once
#include "platform/frontend/frontend.h"
#include "platform/frontend/frontend_options.h"

#include <memory>

namespace qvn {

// The front end the options ask for. No window for --display=sdl, or no front end at all, ends
// the program (ProgramExit, ExitCode::GraphicsModeNotSet) saying why; a terminal that cannot be
// used throws std::runtime_error.
std::unique_ptr<Frontend> makeFrontend(const FrontendOptions& options);

} // namespace qvn
