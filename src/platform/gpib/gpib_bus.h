#pragma once
// The GPIB driver component: the nine operations the instrument code calls.
// Every operation returns 0 on success and a non-zero driver code otherwise.
// Address lists are texts such as "28" or "4" (several addresses separated by commas).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvn {

class GpibBus {
public:
    virtual ~GpibBus() = default;

    virtual int gpibStart(uint16_t& version) = 0;
    virtual int gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                              int timingCount) = 0;
    virtual int gpibClear(int board, std::string_view addresses) = 0;
    virtual int gpibRemote(int board, std::string_view addresses) = 0;
    virtual int gpibLocal(int board, std::string_view addresses) = 0;
    // Exactly count bytes of data reach the listed devices, the last with EOI.
    virtual int gpibOutput(int board, std::string_view addresses, int options, const char* data, size_t count) = 0;
    // Reads until a byte with EOI or max bytes; adds no NUL.
    virtual int gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                          char* buffer) = 0;
    // One status byte per listed device, in list order.
    virtual int gpibSerialPoll(int board, std::string_view addresses, uint8_t* status) = 0;
    // Bit 2: an SRQ was seen since the previous call (the call clears it); bit 4: SRQ asserted now.
    virtual int gpibStatus(int board, uint8_t& status) = 0;

    // What the adapter said it is when the board was last initialised (a Prologix
    // controller's answer to ++ver), for the record of the test; empty when it says nothing.
    virtual std::string adapterVersion() const { return {}; }
};

} // namespace qvn
