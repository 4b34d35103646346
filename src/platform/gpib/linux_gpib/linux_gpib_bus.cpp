#include "platform/gpib/linux_gpib/linux_gpib_bus.h"

#include "platform/gpib/address_list.h"
#include "platform/gpib/gpib_link_lost.h"
#include "platform/gpib/gpib_result.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qvn::ni488 {

namespace {

constexpr int kNoSecondaryAddress = 0;
constexpr int kEoiWithLastByte = 1;
// The same wait for a reply as the Prologix adapter's ++read_tmo_ms.
constexpr int kReplyTimeout = T3s;
constexpr size_t kDrainChunk = 512;

std::string addressesText(const std::vector<int>& addresses) {
    std::string text;
    for (int address : addresses) text += (text.empty() ? "" : ", ") + std::to_string(address);
    return text;
}

} // namespace

LinuxGpibBus::LinuxGpibBus(std::unique_ptr<Libgpib> library, int boardIndex, Reporter reporter,
                           std::vector<int> devices, char replyEnd)
    : library_(std::move(library)), boardIndex_(boardIndex), reporter_(std::move(reporter)),
      devices_(std::move(devices)), replyEnd_(replyEnd) {}

LinuxGpibBus::~LinuxGpibBus() {
    // Takes each descriptor offline while the library is still loaded; library_ is destroyed only
    // after this body.
    for (const auto& [address, ud] : descriptors_) library_->ibonl(ud, 0);
}

// Must follow the call it judges before another library call is made, since error() and count()
// describe the latest one. With Silence::IsTimeout an EABO is an expected end and comes back as
// kTimeout without a report.
int LinuxGpibBus::check(const char* call, std::optional<int> address, int ibsta, Silence silence) {
    if (!(ibsta & ERR)) return gpib::kOk;
    const int iberr = library_->error();
    if (silence == Silence::IsTimeout && iberr == EABO) return gpib::kTimeout;
    std::string error = errorText(iberr);
    // For EDVR the count holds the system's errno, which names the actual cause.
    if (iberr == EDVR) error += ": " + std::string(std::strerror(static_cast<int>(library_->count())));
    reporter_("GPIB board " + std::to_string(boardIndex_) + ": " + call +
              (address ? " at address " + std::to_string(*address) : std::string()) + " failed: " + error);
    // EDVR has the value 0 and would read as success if returned as it is. The other codes are
    // non-zero and pass through.
    return iberr == EDVR ? gpib::kNotConnected : iberr;
}

int LinuxGpibBus::descriptor(int address, int& ud) {
    if (auto found = descriptors_.find(address); found != descriptors_.end()) {
        ud = found->second;
        return gpib::kOk;
    }
    const int endOfString = REOS | BIN | static_cast<unsigned char>(replyEnd_);
    ud = library_->ibdev(boardIndex_, address, kNoSecondaryAddress, kReplyTimeout, kEoiWithLastByte, endOfString);
    if (ud < 0) return check("ibdev", address, ERR, Silence::IsFailure);
    descriptors_[address] = ud;
    return gpib::kOk;
}

// The whole list is parsed before the bus is touched, so a malformed one reaches no device. The
// first failure ends the loop: with "28,4", an error at 28 leaves 4 unaddressed.
template <typename Action>
int LinuxGpibBus::forEachAddress(int board, std::string_view addresses, Action action) {
    auto list = parseAddressList(addresses);
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    for (int address : *list) {
        int ud = -1;
        if (int rc = descriptor(address, ud); rc != gpib::kOk) return rc;
        if (int rc = action(address, ud); rc != gpib::kOk) return rc;
    }
    return gpib::kOk;
}

int LinuxGpibBus::gpibStart(uint16_t& version) {
    version = gpib::kDriverVersion;
    return gpib::kOk;
}

int LinuxGpibBus::gpibInitBoard(int board, int, int, int, int, int) {
    if (board != gpib::kOnlyBoard) return gpib::kBadArgument;
    heldStatus_.clear();
    // A board that cannot be made system controller, or is not there, can never test: the link is not there.
    for (auto [call, ibsta] : {std::pair{"ibsic", library_->ibsic(boardIndex_)},
                               std::pair{"ibsre", library_->ibsre(boardIndex_, 1)},
                               std::pair{"ibtmo", library_->ibtmo(boardIndex_, kReplyTimeout)}})
        if (check(call, std::nullopt, ibsta, Silence::IsFailure) != gpib::kOk) return gpib::kNotConnected;
    // The interface clear cancels nothing in the devices: each is cleared by itself.
    for (int address : devices_) {
        int ud = -1;
        if (int rc = descriptor(address, ud); rc != gpib::kOk) return rc;
        if (int rc = check("ibclr", address, library_->ibclr(ud), Silence::IsFailure); rc != gpib::kOk) return rc;
    }
    return gpib::kOk;
}

int LinuxGpibBus::gpibClear(int board, std::string_view addresses) {
    return forEachAddress(board, addresses, [&](int address, int ud) {
        heldStatus_.erase(address);
        return check("ibclr", address, library_->ibclr(ud), Silence::IsFailure);
    });
}

int LinuxGpibBus::gpibRemote(int board, std::string_view addresses) {
    // Remote enable is a line of the whole bus: a device goes remote when it is next addressed to listen.
    return forEachAddress(board, addresses, [&](int, int) {
        // With "28,4" the line is asserted twice; the loop still serves to check the list and open
        // the descriptors.
        return check("ibsre", std::nullopt, library_->ibsre(boardIndex_, 1), Silence::IsFailure);
    });
}

int LinuxGpibBus::gpibLocal(int board, std::string_view addresses) {
    return forEachAddress(board, addresses, [&](int address, int ud) {
        return check("ibloc", address, library_->ibloc(ud), Silence::IsFailure);
    });
}

int LinuxGpibBus::gpibOutput(int board, std::string_view addresses, int, const char* data, size_t count) {
    // Several addresses get separate transfers, one after another. EOI on the last byte comes from
    // the setting given to ibdev.
    return forEachAddress(board, addresses, [&](int address, int ud) {
        // Nothing to send is sent as nothing, as on the Prologix bus.
        if (count == 0) return gpib::kOk;
        return check("ibwrt", address, library_->ibwrt(ud, data, static_cast<long>(count)), Silence::IsFailure);
    });
}

// Discards the rest of a reply that did not fit the caller's buffer, which would otherwise be read
// as the start of the next one. A reply of 1300 bytes with max 256 leaves 1044, read as 512, 512
// and 20, the last with END. A time-out counts as success, because the device had nothing more to
// send.
int LinuxGpibBus::drainReply(int ud, int address) {
    std::array<char, kDrainChunk> scratch{};
    while (true) {
        int ibsta = library_->ibrd(ud, scratch.data(), static_cast<long>(scratch.size()));
        if (int rc = check("ibrd", address, ibsta, Silence::IsTimeout); rc != gpib::kOk)
            return rc == gpib::kTimeout ? gpib::kOk : rc;
        if (ibsta & END) return gpib::kOk;
    }
}

int LinuxGpibBus::gpibEnter(int board, std::string_view addresses, int, size_t max, size_t& received, char* buffer) {
    received = 0;
    auto list = parseAddressList(addresses);
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    const int address = list->front(); // the first device of the list talks
    int ud = -1;
    if (int rc = descriptor(address, ud); rc != gpib::kOk) return rc;
    const int ibsta = library_->ibrd(ud, buffer, static_cast<long>(max));
    // After a failed system call ibcntl holds errno, not a count.
    const bool counted = !(ibsta & ERR) || library_->error() != EDVR;
    if (counted) received = std::min(max, static_cast<size_t>(std::max(0L, library_->count())));
    // What came before a time-out stays in the buffer.
    if (int rc = check("ibrd", address, ibsta, Silence::IsTimeout); rc != gpib::kOk) return rc;
    if (!(ibsta & END) && received == max) return drainReply(ud, address);
    // A reply that ended at the end byte instead of EOI reads as the same reply with EOI.
    if ((ibsta & END) && received > 0 && buffer[received - 1] == replyEnd_) buffer[--received] = '\0';
    return gpib::kOk;
}

int LinuxGpibBus::gpibSerialPoll(int board, std::string_view addresses, std::span<uint8_t> status) {
    auto list = serialPollAddresses(addresses, status);
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    for (size_t i = 0; i < list->size(); ++i) {
        const int address = (*list)[i];
        // The wait's own poll already took this device's byte, and with it the request.
        if (auto held = heldStatus_.find(address); held != heldStatus_.end()) {
            status[i] = held->second;
            heldStatus_.erase(held);
            continue;
        }
        int ud = -1;
        if (int rc = descriptor(address, ud); rc != gpib::kOk) return rc;
        char byte = 0;
        if (int rc = check("ibrsp", address, library_->ibrsp(ud, &byte), Silence::IsTimeout); rc != gpib::kOk)
            return rc;
        status[i] = static_cast<uint8_t>(byte);
    }
    return gpib::kOk;
}

void LinuxGpibBus::lostWhileWaiting() const {
    throw GpibLinkLost("no link to the GPIB board " + std::to_string(boardIndex_) +
                       " while waiting for a service request");
}

void LinuxGpibBus::watchBy(RequestWatch watch, const std::string& why) {
    watch_ = watch;
    const std::string way = watch == RequestWatch::BoardWait
                                ? "with ibwait on SRQI"
                                : "by serial polls of addresses " + addressesText(devices_);
    reporter_("GPIB board " + std::to_string(boardIndex_) + " " + why + ": waiting for service requests " + way);
}

int LinuxGpibBus::watchByBoardWait(bool& requested) {
    const int ibsta = library_->ibwait(boardIndex_, SRQI | TIMO);
    if (ibsta & ERR) {
        if (library_->error() == EDVR) {
            check("ibwait", std::nullopt, ibsta, Silence::IsFailure);
            lostWhileWaiting();
        }
        watchBy(RequestWatch::SerialPolls, "cannot wait for SRQ (ibwait failed: " + errorText(library_->error()) + ")");
        return watchBySerialPolls(requested);
    }
    requested = (ibsta & SRQI) != 0;
    return gpib::kOk;
}

int LinuxGpibBus::watchBySerialPolls(bool& requested) {
    for (int address : devices_) {
        int ud = -1;
        if (int rc = descriptor(address, ud); rc != gpib::kOk) return rc;
        char byte = 0;
        const int rc = check("ibrsp", address, library_->ibrsp(ud, &byte), Silence::IsTimeout);
        if (rc == gpib::kNotConnected) lostWhileWaiting();
        if (rc != gpib::kOk) continue; // a silent device asks for nothing
        if (static_cast<uint8_t>(byte) & RequestingService) {
            heldStatus_[address] = static_cast<uint8_t>(byte);
            requested = true;
            return gpib::kOk;
        }
    }
    return gpib::kOk;
}

int LinuxGpibBus::serviceRequested(bool& requested) {
    requested = false;
    if (watch_ == RequestWatch::BoardWait) return watchByBoardWait(requested);
    if (watch_ == RequestWatch::SerialPolls) return watchBySerialPolls(requested);
    short lines = 0;
    const int ibsta = library_->iblines(boardIndex_, &lines);
    if (int rc = check("iblines", std::nullopt, ibsta, Silence::IsFailure); rc != gpib::kOk) {
        // EDVR and ENEB: the board or its driver is gone.
        if (rc == gpib::kNotConnected) lostWhileWaiting();
        return rc;
    }
    if (lines & ValidSRQ) {
        watch_ = RequestWatch::Line;
        // The line's state is all iblines tells, and these polls are our only look at it.
        requested = (lines & BusSRQ) != 0;
        return gpib::kOk;
    }
    // Drivers without a line status routine (pcII, cec_pci, ni_nec_isa, ...) leave ValidSRQ clear.
    const std::string why = "cannot report the SRQ line";
    if (library_->ibwait) {
        watchBy(RequestWatch::BoardWait, why);
        return watchByBoardWait(requested);
    }
    watchBy(RequestWatch::SerialPolls, why);
    return watchBySerialPolls(requested);
}

int LinuxGpibBus::gpibStatus(int board, uint8_t& status) {
    status = 0;
    if (board != gpib::kOnlyBoard) return gpib::kBadArgument;
    bool requested = false;
    const int rc = serviceRequested(requested);
    // Each watch sees a request only while it stands, so one seen since the previous call is one asserted now.
    if (requested) status = gpib::kServiceRequestSeen | gpib::kServiceRequestAsserted;
    return rc;
}

} // namespace qvn::ni488
