#pragma once
// The station window: the emulated screen in an SDL2 window, keys from the
// window's keyboard. Only a window on a real display counts: SDL's offscreen and
// dummy drivers are refused. Throws std::runtime_error saying why when no window opens.
#include "platform/frontend/frontend.h"
#include "platform/frontend/frontend_options.h"

#include <memory>

namespace qvn {

std::unique_ptr<Frontend> makeSdlFrontend(const FrontendOptions& options);

} // namespace qvn
