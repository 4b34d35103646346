#pragma once
// The link to a Prologix-protocol controller: a TCP socket or a serial device.
// Waits here are real time: they are how long a silent peer is given.
#include <chrono>
#include <string>
#include <string_view>

namespace qvn::prologix {

class ByteStream {
public:
    enum class ReadStatus { Data, Timeout, Closed };

    virtual ~ByteStream() = default;
    // False when the link is gone.
    virtual bool writeAll(std::string_view bytes) = 0;
    // Appends what arrives within timeout (at least one byte for Data).
    virtual ReadStatus readSome(std::string& into, std::chrono::milliseconds timeout) = 0;
    // Throws away whatever has already arrived, without waiting; false when the link is gone.
    virtual bool discardPending() = 0;
    // "192.168.1.20:1234" or "/dev/ttyUSB0", for messages.
    virtual const std::string& name() const = 0;
};

} // namespace qvn::prologix
