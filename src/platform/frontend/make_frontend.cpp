#include "platform/frontend/make_frontend.h"

#include "platform/frontend/headless/headless_frontend.h"

#include <stdexcept>

namespace qvn {

std::unique_ptr<Frontend> makeFrontend(const StationOptions& options) {
    if (options.display == "headless") return makeHeadlessFrontend();
    throw std::runtime_error("display '" + options.display + "' is not available; use --display=headless");
}

} // namespace qvn
