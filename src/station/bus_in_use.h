#pragma once
// The bench of the station's bus: what every test it measures is stored
// with, and how the main menu names the bus a run uses.
#include "core/test_bench.h"
#include "platform/gpib/bus_spec.h"

#include <string>

namespace qvn {

// The bench of the bus with this program's version; the adapter's answer is
// the bus's own to give once the board is initialised.
TestBench testBenchOf(const BusSpec& bus);

// "SIMULATED BENCH", "PROLOGIX 10.0.0.5:1234", "PROLOGIX /dev/ttyUSB0",
// "LINUX-GPIB BOARD 0" or "REPLAY OF run.jsonl".
std::string busInUseText(const BusSpec& bus);

} // namespace qvn
