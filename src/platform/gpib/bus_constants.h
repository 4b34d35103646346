#pragma once
// What every bus backend answers the same way: the one board, the version word,
// the status bits and the pause of a status call that found no service request.
#include <cstdint>

namespace qvn::gpib {

constexpr int kOnlyBoard = 0;
constexpr uint16_t kDriverVersion = 0x0110;
constexpr uint8_t kServiceRequestSeen = 2;     // since the previous status call
constexpr uint8_t kServiceRequestAsserted = 4; // the SRQ line now
// Station time a status call lets pass when nobody requests service, so that the busy
// poll moves on every clock. The bench simulator counts its own time in these steps.
constexpr uint32_t kStatusPollWaitMs = 5;

} // namespace qvn::gpib
