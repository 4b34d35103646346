#pragma once
// Waiting on the station's clock without losing the person's keys or window.
// The station implements it; bus backends use it for their own waits.
#include <cstdint>

namespace qvn {

class Waiter {
public:
    virtual ~Waiter() = default;
    virtual uint64_t nowMs() const = 0;
    // Returns when at least ms of station time have passed. Not traced.
    virtual void waitMs(uint32_t ms) = 0;
};

} // namespace qvn
