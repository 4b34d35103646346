#pragma once
// What every bus backend answers the same way: the one board, the version word
// and the status bits.
#include <cstdint>

namespace qvn::gpib {

constexpr int kOnlyBoard = 0;
constexpr uint16_t kDriverVersion = 0x0110;
constexpr uint8_t kServiceRequestSeen = 2;     // since the previous status call
constexpr uint8_t kServiceRequestAsserted = 4; // the SRQ line now

} // namespace qvn::gpib
