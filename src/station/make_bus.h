#pragma once
// The station's bus from its --bus option, already writing every operation to the trace.
#include "platform/clock/waiter.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/trace/trace.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qvn {

// What the backends take from outside the command line.
struct BusEnvironment {
    std::string libgpibPath; // QVN_LIBGPIB; empty: the system's libgpib.so.0
    std::optional<uint64_t> replayedBefore; // a replay's run after a warm restart: the operations replayed before it
};

// option: the --bus value, "sim", "sim:SCENARIO.json", "prologix:HOST[:PORT]" (port 1234 by default),
// "prologix:/dev/DEVICE", "linux-gpib[:BOARD]" or "replay:TRACE.jsonl". Throws std::runtime_error with a clear message on a
// bad value or scenario, ProgramExit when the linux-gpib library is missing. The adapter is only
// contacted when a sequence initialises the board.
std::unique_ptr<GpibBus> makeBus(const std::string& option, Waiter& waiter, Trace& trace,
                                 const BusEnvironment& environment = {});

// Asks the instruments on the bus whether they answer, before a test is begun: why
// not, or empty when they do. Through a Prologix adapter the board is initialised
// and both devices serially polled on a link of the check's own, in real time and
// outside the trace, so the test's own bus operations are the same with or without
// it. The simulated bench and a replay have nobody to ask; a linux-gpib board is
// first asked by the test itself.
std::string instrumentsUnanswered(const std::string& option);

} // namespace qvn
