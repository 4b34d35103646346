#pragma once
// The bus calls of the instrument runs with their fixed board, options and lengths.
// Each returns the driver's result: 0 on success. The plain calls need only the
// bus; those with pauses wait on the bench's time, whose delays are traced.
#include "instrument/bench_control.h"
#include "instrument/gpib_devices.h"
#include "platform/gpib/gpib_bus.h"

#include <string_view>

namespace qvn {

// gpibOutput of text with its exact length.
int sendText(GpibBus& bus, std::string_view addresses, std::string_view text, int options = OutputOptions);
int clearDevice(GpibBus& bus, std::string_view addresses);
int setRemote(GpibBus& bus, std::string_view addresses);
int setLocal(GpibBus& bus, std::string_view addresses);
int initBoard(GpibBus& bus);

// Wait 1000 ms, then gpibRemote of the listed devices.
int setRemoteAfterPause(BenchControl& bench, std::string_view addresses);

// The start of a test sequence and of a single run: gpibStart, wait 1000 ms,
// gpibInitBoard, wait 1000 ms, gpibRemote "4", then "B100100" and "B000000" to the
// transport after 2000 ms each. Stops at the first failure.
int startRun(BenchControl& bench);

// code to the transport controller, then "B000000" 2000 ms later. Stops at the first failure.
int sendTransportCode(BenchControl& bench, std::string_view code);
// The same after a pause of 2000 ms, the usual way a code goes out.
int sendTransportCodeAfterPause(BenchControl& bench, std::string_view code);

// Wait 1000 ms, gpibClear, wait 2000 ms, gpibLocal of the listed devices. Stops at the first failure.
int clearToLocal(BenchControl& bench, std::string_view addresses);

// Wait 2000 ms, then gpibLocal "28": the end of a measurement, whose result nobody looks at.
void returnTestSetToLocal(BenchControl& bench);

} // namespace qvn
