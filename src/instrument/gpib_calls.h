#pragma once
// The bus calls of the instrument runs with their fixed board, options and lengths.
// Each returns the driver's result: 0 on success.
#include "instrument/gpib_devices.h"
#include "station/station.h"

#include <string_view>

namespace qvn {

// gpibOutput of text with its exact length.
int sendText(Station& station, std::string_view addresses, std::string_view text, int options = OutputOptions);
int clearDevice(Station& station, std::string_view addresses);
int setRemote(Station& station, std::string_view addresses);
int setLocal(Station& station, std::string_view addresses);
int initBoard(Station& station);

// The start of a test sequence and of a single run: gpibStart, wait 1000 ms,
// gpibInitBoard, wait 1000 ms, gpibRemote "4". Stops at the first failure.
int startBus(Station& station);

// code to the transport controller, then "B000000" 2000 ms later. Stops at the first failure.
int sendTransportCode(Station& station, std::string_view code);

} // namespace qvn
