#pragma once
#include "platform/speaker/speaker.h"
#include "station/station_options.h"

#include <memory>

namespace qvn {

std::unique_ptr<Speaker> makeSpeaker(const StationOptions& options);

} // namespace qvn
