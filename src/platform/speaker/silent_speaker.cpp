/*
 * A speaker whose tone calls do nothing, so callers need no test for mute.
 */
#include "platform/speaker/speaker.h"

namespace qvn {

namespace {
class SilentSpeaker final : public Speaker {
public:
    void startTone(double) override {}
    void stopTone() override {}
};
} // namespace

std::unique_ptr<Speaker> makeSilentSpeaker() { return std::make_unique<SilentSpeaker>(); }

} // namespace qvn
