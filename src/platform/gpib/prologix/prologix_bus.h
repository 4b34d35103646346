#pragma once
// The bus on a real Prologix-protocol GPIB controller (Ethernet or USB).
// The link is opened when a sequence initialises the board; every read has a
// time-out, so a silent or vanished adapter is a failure code, never a hang.
#include "platform/clock/waiter.h"
#include "platform/gpib/bus_constants.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/gpib/prologix/byte_stream.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qvn::prologix {

class PrologixBus final : public GpibBus {
public:
    struct Timing {
        uint32_t adapterReadMs = 500;  // ++read_tmo_ms: the adapter's wait for each instrument byte
        uint32_t replyMs = 3000;       // our real-time wait for the adapter; longer than the adapter's own
        uint32_t statusWaitMs = gpib::kStatusPollWaitMs; // station time after a poll that found no SRQ
    };
    // Opens the link; nullptr with error set when it cannot.
    using Opener = std::function<std::unique_ptr<ByteStream>(std::string& error)>;
    // Where the operator learns why the bus failed (a lost link, an adapter that does not answer).
    using Reporter = std::function<void(const std::string& message)>;

    PrologixBus(Opener opener, Waiter& waiter, Reporter reporter, Timing timing);
    PrologixBus(Opener opener, Waiter& waiter, Reporter reporter)
        : PrologixBus(std::move(opener), waiter, std::move(reporter), Timing{}) {}

    int gpibStart(uint16_t& version) override;
    int gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                      int timingCount) override;
    int gpibClear(int board, std::string_view addresses) override;
    int gpibRemote(int board, std::string_view addresses) override;
    int gpibLocal(int board, std::string_view addresses) override;
    int gpibOutput(int board, std::string_view addresses, int options, const char* data, size_t count) override;
    int gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                  char* buffer) override;
    // The status of a device without one (no reply to ++spoll) is 0 with a time-out result.
    int gpibSerialPoll(int board, std::string_view addresses, uint8_t* status) override;
    // A link found lost here, or an adapter that does not answer, throws GpibLinkLost: the
    // caller's busy poll ignores results and would otherwise spin until its own time limit.
    int gpibStatus(int board, uint8_t& status) override;

private:
    int connect();
    int configure();
    int send(std::string_view bytes);
    int command(std::string_view text);
    int selectAddress(int address);
    // More adapter bytes into unread_, waiting at most until deadline.
    int receive(std::chrono::steady_clock::time_point deadline);
    std::chrono::steady_clock::time_point replyDeadline() const;
    // One reply line of the adapter, without its line end.
    int readLine(std::string& line);
    // A query answered by a number alone on its line.
    int queryNumber(std::string_view text, int& value);
    // Throws away the rest of an instrument reply, up to its end mark.
    int drainReply();
    int lost(const std::string& why);
    template <typename Action>
    int forEachAddress(int board, std::string_view addresses, Action action);

    Opener opener_;
    Waiter& waiter_;
    Reporter reporter_;
    Timing timing_;
    std::unique_ptr<ByteStream> stream_;
    std::string linkName_;
    std::optional<int> currentAddress_;
    std::string unread_; // adapter bytes after the last ones taken
};

} // namespace qvn::prologix
