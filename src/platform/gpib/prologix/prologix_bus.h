#pragma once
// The bus on a real Prologix-protocol GPIB controller (Ethernet or USB), genuine
// or a clone such as AR488. The link is opened when a sequence initialises the
// board; every read has a time-out, so a silent or vanished adapter is a failure
// code, never a hang. The start-up is paced for clones on small boards: they are
// deaf for a while after the port opens and hold only a few dozen input bytes
// while they work.
#include "platform/clock/waiter.h"
#include "platform/gpib/bus_constants.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/gpib/prologix/byte_stream.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvn::prologix {

class PrologixBus final : public GpibBus {
public:
    struct Timing {
        // ++read_tmo_ms: the adapter's wait for each instrument byte, the first one included; the
        // protocol's maximum, so that a slow read-out is not cut off by the adapter.
        uint32_t adapterReadMs = 3000;
        uint32_t replyMs = 4000;       // our real-time wait for the adapter; longer than the adapter's own
        // A clone whose board resets when its port opens hears nothing for a while: ++ver is
        // asked again after each attempt's wait until the whole wait is over.
        uint32_t versionAttemptMs = 250;
        uint32_t versionWaitMs = 3000;
    };
    // Opens the link; nullptr with error set when it cannot.
    using Opener = std::function<std::unique_ptr<ByteStream>(std::string& error)>;
    // Where the operator learns why the bus failed (a lost link, an adapter that does not answer).
    using Reporter = std::function<void(const std::string& message)>;

    // devices: the addresses cleared after the interface clear, in order (the adapter has no
    // clear for all devices, and a test aborted earlier may have left a reply or a request).
    PrologixBus(Opener opener, Waiter& waiter, Reporter reporter, std::vector<int> devices, Timing timing);
    PrologixBus(Opener opener, Waiter& waiter, Reporter reporter, std::vector<int> devices)
        : PrologixBus(std::move(opener), waiter, std::move(reporter), std::move(devices), Timing{}) {}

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
    std::string adapterVersion() const override { return version_; }

private:
    int connect();
    int configure();
    // ++ver until the adapter answers or the version wait is over.
    int awaitVersion(std::string& version);
    int send(std::string_view bytes);
    int command(std::string_view text);
    // A start-up command that waits for an answer first when the adapter could not hold it,
    // and afterwards when the adapter works on it.
    enum class Pace { Queue, AdapterWorks };
    int pacedCommand(std::string_view text, Pace pace);
    // A setting read back: answered once the adapter has taken every line before it.
    int handshake();
    int selectAddress(int address);
    // More adapter bytes into unread_, waiting at most until deadline.
    int receive(std::chrono::steady_clock::time_point deadline);
    std::chrono::steady_clock::time_point replyDeadline() const;
    // One reply line of the adapter, without its line end.
    int readLine(std::string& line);
    int readLineBy(std::chrono::steady_clock::time_point deadline, std::string& line);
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
    std::vector<int> devices_;
    Timing timing_;
    std::unique_ptr<ByteStream> stream_;
    std::string linkName_;
    std::string version_; // the adapter's last answer to ++ver
    std::optional<int> currentAddress_;
    std::string unread_; // adapter bytes after the last ones taken
    size_t unansweredBytes_ = 0; // sent since the adapter last answered
};

} // namespace qvn::prologix
