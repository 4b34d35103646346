#pragma once
// Opening the link to a Prologix-protocol controller.
#include "platform/gpib/prologix/byte_stream.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace qvn::prologix {

// nullptr with error set when the adapter cannot be reached within timeout.
std::unique_ptr<ByteStream> connectTcp(const std::string& host, uint16_t port, std::chrono::milliseconds timeout,
                                       std::string& error);
// The USB adapter's virtual serial port: raw, 115200 8N1, no flow control, no hang-up on close.
std::unique_ptr<ByteStream> openSerial(const std::string& device, std::string& error);

} // namespace qvn::prologix
