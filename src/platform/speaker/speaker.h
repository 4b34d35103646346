#pragma once
// The PC speaker: a square wave at a frequency until stopped.
#include <memory>

namespace qvn {

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void startTone(double hz) = 0;
    virtual void stopTone() = 0;
};

// A speaker that makes no sound (headless runs, --mute).
std::unique_ptr<Speaker> makeSilentSpeaker();

} // namespace qvn
