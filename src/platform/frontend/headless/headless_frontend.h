#pragma once
// The front end of scripted runs: the key script is typed ahead into the
// buffer at start, nothing is shown, and waits cost no real time beyond the clock's.
#include "platform/frontend/frontend.h"

#include <memory>

namespace qvn {

std::unique_ptr<Frontend> makeHeadlessFrontend();

} // namespace qvn
