#pragma once
// The station window: the emulated screen in an SDL2 window, keys from the
// window's keyboard. Throws std::runtime_error when no window can be opened.
#include "platform/frontend/frontend.h"
#include "platform/frontend/frontend_options.h"

#include <memory>

namespace qvn {

std::unique_ptr<Frontend> makeSdlFrontend(const FrontendOptions& options);

} // namespace qvn
