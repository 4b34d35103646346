#pragma once
// The bus on a real Prologix-protocol GPIB controller (Ethernet or USB).
// The link is opened when a sequence initialises the board; every read has a
// time-out, so a silent or vanished adapter is a failure code, never a hang.
#include "platform/clock/waiter.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/gpib/prologix/byte_stream.h"

#include <functional>
#include <memory>
#include <optional>

namespace qvn::prologix {

class PrologixBus final : public GpibBus {
public:
    struct Timing {
        uint32_t adapterReadMs = 500;  // ++read_tmo_ms: the adapter's wait for each instrument byte
        uint32_t replyMs = 3000;       // our wait for the adapter; longer than the adapter's own
        uint32_t statusWaitMs = 5;     // station time between two SRQ polls that found nothing
    };
    // Opens the link; nullptr with error set when it cannot.
    using Opener = std::function<std::unique_ptr<ByteStream>(std::string& error)>;

    PrologixBus(Opener opener, Waiter& waiter, Timing timing);
    PrologixBus(Opener opener, Waiter& waiter) : PrologixBus(std::move(opener), waiter, Timing{}) {}

    int gpibStart(uint16_t& version) override;
    int gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                      int timingCount) override;
    int gpibClear(int board, std::string_view addresses) override;
    int gpibRemote(int board, std::string_view addresses) override;
    int gpibLocal(int board, std::string_view addresses) override;
    int gpibOutput(int board, std::string_view addresses, int options, const char* data, size_t count) override;
    int gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                  char* buffer) override;
    int gpibSerialPoll(int board, std::string_view addresses, uint8_t* status) override;
    int gpibStatus(int board, uint8_t& status) override;

private:
    int send(std::string_view bytes);
    int command(std::string_view text);
    int selectAddress(int address);
    // One reply line of the adapter, without its line end.
    int readLine(std::string& line, bool silenceIsNews);
    int lost(const std::string& why);
    template <typename Action>
    int forEachAddress(int board, std::string_view addresses, Action action);

    Opener opener_;
    Waiter& waiter_;
    Timing timing_;
    std::unique_ptr<ByteStream> stream_;
    std::optional<int> currentAddress_;
    std::string unread_; // adapter bytes after the last line taken
};

} // namespace qvn::prologix
