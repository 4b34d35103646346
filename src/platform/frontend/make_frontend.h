#pragma once
#include "platform/frontend/frontend.h"
#include "platform/frontend/frontend_options.h"

#include <memory>

namespace qvn {

// The front end the options ask for; throws std::runtime_error with advice when none fits.
std::unique_ptr<Frontend> makeFrontend(const FrontendOptions& options);

} // namespace qvn
