#pragma once
#include "platform/frontend/frontend.h"
#include "station/station_options.h"

#include <memory>

namespace qvn {

// The front end the options ask for; throws std::runtime_error with advice when none fits.
std::unique_ptr<Frontend> makeFrontend(const StationOptions& options);

} // namespace qvn
