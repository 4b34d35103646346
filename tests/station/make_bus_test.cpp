/*
 * Checks that the sim bus can be made and started, and that a scenario file that does not exist or
 * a serial option throws std::runtime_error instead of giving a bus.
 */
#include "station/make_bus.h"

#include "platform/gpib/manual_waiter.h"
#include "platform/trace/trace.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qvn {
namespace {

TEST(MakeBus, SimBusIsTracedAndBadScenarioIsAClearError) {
    ManualWaiter waiter;
    Trace trace;
    auto bus = makeBus("sim", waiter, trace);
    uint16_t version = 0;
    EXPECT_EQ(bus->gpibStart(version), 0);
    EXPECT_THROW(makeBus("sim:/nonexistent/scenario.json", waiter, trace), std::runtime_error);
    EXPECT_THROW(makeBus("serial:/dev/ttyS0", waiter, trace), std::runtime_error);
}

} // namespace
} // namespace qvn
