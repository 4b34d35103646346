#pragma once
// The wait for a service request as the instrument code makes it, for bus tests:
// status polls with the wait's pauses between them until the status is 6.
#include "platform/clock/waiter.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/gpib/service_request_poll.h"

namespace qvn::test {

struct StatusPolls {
    int calls = 0;
    int lastResult = 0;
};

// Gives up after a million calls, so that a bench that never asks for service fails the test.
inline StatusPolls pollUntilServiceRequested(GpibBus& bus, Waiter& waiter) {
    StatusPolls polls;
    const uint64_t start = waiter.nowMs();
    uint8_t status = 0;
    for (;;) {
        polls.lastResult = bus.gpibStatus(0, status);
        ++polls.calls;
        if (status == 6 || polls.calls >= 1'000'000) return polls;
        waiter.waitMs(gpib::statusPollPauseMs(waiter.nowMs() - start));
    }
}

} // namespace qvn::test
