#pragma once
// How the main menu names the bus a run uses.
#include "platform/gpib/bus_spec.h"

#include <string>

namespace qvn {

// "SIMULATED BENCH", "PROLOGIX 10.0.0.5:1234", "PROLOGIX /dev/ttyUSB0",
// "LINUX-GPIB BOARD 0" or "REPLAY OF run.jsonl".
std::string busInUseText(const BusSpec& bus);

} // namespace qvn
