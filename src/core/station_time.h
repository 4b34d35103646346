#pragma once
// The station's time as the runs use it: now, a wait that keeps keys and
// window alive, and the system's busy delay, which is traced and shown as a
// pause while a run goes on.
#include "platform/clock/waiter.h"

#include <cstdint>

namespace qvn {

class StationTime : public Waiter {
public:
    virtual void delayMs(uint32_t ms) = 0;
};

} // namespace qvn
