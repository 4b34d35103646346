#pragma once
// A Waiter whose time moves only when somebody waits on it, for bus tests.
#include "platform/clock/waiter.h"

namespace qvn {

class ManualWaiter final : public Waiter {
public:
    uint64_t nowMs() const override { return now; }
    void waitMs(uint32_t ms) override {
        now += ms;
        ++waits;
    }
    uint64_t now = 0;
    uint64_t waits = 0;
};

} // namespace qvn
