#pragma once
// The station's bus from its --bus option, already writing every operation to the trace.
#include "platform/clock/waiter.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/trace/trace.h"

#include <memory>
#include <string>

namespace qvn {

// spec: "sim", "sim:SCENARIO.json", "prologix:HOST[:PORT]" (port 1234 by default) or
// "prologix:/dev/DEVICE". Throws std::runtime_error with a clear message on a bad spec or scenario.
// The adapter is only contacted when a sequence initialises the board.
std::unique_ptr<GpibBus> makeBus(const std::string& spec, Waiter& waiter, Trace& trace);

} // namespace qvn
