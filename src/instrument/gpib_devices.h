#pragma once
// The two devices on the bus and the fixed values every instrument run passes to the driver.
#include <string_view>

namespace qvn {

constexpr int GpibBoard = 0;
constexpr std::string_view AudioTestSet = "28";
constexpr std::string_view TransportController = "4";

// The driver addresses the listed devices itself and ends with EOI.
constexpr int OutputOptions = 0x81;
constexpr int EnterOptions = 0x81;

// Board 0 as system controller: remote enable, interface clear and device clear at start.
constexpr int BoardInterfaceType = 3;
constexpr int BoardIoPortBase = 0x210;
constexpr int BoardOptions = 0x91;
constexpr int BoardDmaChannel = 1;
constexpr int BoardTimingCount = 102;

// The byte an audio test set that sends no EOI ends each reply with (ETX); not part of the reply.
constexpr char ReplyEndByte = 0x03;

// Serial-poll byte of the audio test set after a measurement it could make.
constexpr unsigned char MeasurementAccepted = 0x41;

} // namespace qvn
