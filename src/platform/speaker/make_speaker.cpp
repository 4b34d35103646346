#include "platform/speaker/make_speaker.h"

namespace qvn {

std::unique_ptr<Speaker> makeSpeaker(const StationOptions&) { return makeSilentSpeaker(); }

} // namespace qvn
