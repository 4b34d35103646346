#pragma once
// The composition root: every service of the station built in one place from
// the command line and the environment.
#include "core/station.h"
#include "platform/speaker/make_speaker.h"
#include "station/station_environment.h"
#include "station/station_options.h"

#include <memory>
#include <string>

namespace qvn {

// Scripted runs stay quiet; people hear the speaker unless they ask for silence.
SpeakerOptions speakerOptions(const StationOptions& options);

// The station with its clock, front end, speaker, trace, bus and archive, the
// keys of keyScript typed ahead. Throws std::invalid_argument or
// std::runtime_error with a clear message on a value that cannot be used.
std::unique_ptr<Station> buildStation(const StationOptions& options, const StationEnvironment& environment,
                                      const std::string& keyScript);

} // namespace qvn
