#pragma once
// The station's bus from its --bus option, already writing every operation to the trace.
#include "platform/clock/waiter.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/trace/trace.h"

#include <memory>
#include <string>

namespace qvn {

// option: the --bus value, "sim", "sim:SCENARIO.json", "prologix:HOST[:PORT]" (port 1234 by default) or
// "prologix:/dev/DEVICE". Throws std::runtime_error with a clear message on a bad value or scenario.
// The adapter is only contacted when a sequence initialises the board.
std::unique_ptr<GpibBus> makeBus(const std::string& option, Waiter& waiter, Trace& trace);

} // namespace qvn
