#pragma once
// The bus on a plug-in or USB GPIB board through the linux-gpib user library
// (loaded at run time). The station's board 0 is the library's board index
// chosen on the command line; each device gets its descriptor from ibdev on
// first use. Results are the library's iberr codes, which agree with
// gpib_result.h where both name a cause (ENOL, EARG, EABO, ENEB); EDVR becomes
// kNotConnected, and so does a board that cannot be initialised (not system
// controller, not in gpib.conf, not there). Every failure but a device that stays
// silent (a time-out on a read or a serial poll, as on the Prologix bus) is
// reported naming the call and the error.
// Replies end at EOI or at the devices' end-of-reply byte (ibdev's EOS setting),
// which is not passed on, so a device that sends no EOI is read as fast as one that does.
// The service request is seen on the SRQ line where the board reports it (iblines);
// on boards whose driver cannot (ValidSRQ clear), by ibwait on SRQI, or where that
// fails, by serial polls of the devices; the way taken is said once.
#include "platform/gpib/bus_constants.h"
#include "platform/gpib/gpib_bus.h"
#include "platform/gpib/linux_gpib/libgpib.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvn::ni488 {

class LinuxGpibBus final : public GpibBus {
public:
    using Reporter = std::function<void(const std::string& message)>;

    // devices: the addresses cleared after the interface clear, in order (and polled for a service
    // request where the board cannot report the line). replyEnd: the byte the devices end a reply
    // with when they send no EOI.
    LinuxGpibBus(std::unique_ptr<Libgpib> library, int boardIndex, Reporter reporter, std::vector<int> devices,
                 char replyEnd);
    ~LinuxGpibBus() override; // the descriptors go offline
    LinuxGpibBus(const LinuxGpibBus&) = delete;
    LinuxGpibBus& operator=(const LinuxGpibBus&) = delete;

    int gpibStart(uint16_t& version) override;
    int gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                      int timingCount) override;
    int gpibClear(int board, std::string_view addresses) override;
    int gpibRemote(int board, std::string_view addresses) override;
    int gpibLocal(int board, std::string_view addresses) override;
    int gpibOutput(int board, std::string_view addresses, int options, const char* data, size_t count) override;
    int gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                  char* buffer) override;
    int gpibSerialPoll(int board, std::string_view addresses, std::span<uint8_t> status) override;
    // A board or driver gone (EDVR, ENEB) throws GpibLinkLost: the caller's busy poll ignores results.
    int gpibStatus(int board, uint8_t& status) override;

private:
    enum class Silence { IsFailure, IsTimeout };
    enum class RequestWatch { Unknown, Line, BoardWait, SerialPolls };
    // 0 with requested set when a device asks for service, by the watch of the board.
    int serviceRequested(bool& requested);
    int watchByBoardWait(bool& requested);
    int watchBySerialPolls(bool& requested);
    void watchBy(RequestWatch watch, const std::string& why);
    // A link lost while the caller polls: it ignores results.
    [[noreturn]] void lostWhileWaiting() const;
    // 0 when ibsta has no ERR; else the result for iberr, reported unless a silent device was expected.
    int check(const char* call, std::optional<int> address, int ibsta, Silence silence);
    // The device's descriptor, opened on first use.
    int descriptor(int address, int& ud);
    // Reads and drops the rest of a reply longer than the caller's buffer, up to its END.
    int drainReply(int ud, int address);
    template <typename Action>
    int forEachAddress(int board, std::string_view addresses, Action action);

    std::unique_ptr<Libgpib> library_;
    int boardIndex_;
    Reporter reporter_;
    std::vector<int> devices_;
    char replyEnd_;
    std::map<int, int> descriptors_; // address -> ud
    RequestWatch watch_ = RequestWatch::Unknown;
    // Status bytes taken by the serial polls that found a request, for the caller's own poll.
    std::map<int, uint8_t> heldStatus_;
};

} // namespace qvn::ni488
