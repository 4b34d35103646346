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
constexpr int kNoEndOfString = 0;
// The same wait for a reply as the Prologix adapter's ++read_tmo_ms.
constexpr int kReplyTimeout = T3s;
constexpr size_t kDrainChunk = 512;

} // namespace

LinuxGpibBus::LinuxGpibBus(std::unique_ptr<Libgpib> library, int boardIndex, Reporter reporter,
                           std::vector<int> devices)
    : library_(std::move(library)), boardIndex_(boardIndex), reporter_(std::move(reporter)),
      devices_(std::move(devices)) {}

LinuxGpibBus::~LinuxGpibBus() {
    for (const auto& [address, ud] : descriptors_) library_->ibonl(ud, 0);
}

int LinuxGpibBus::check(const char* call, std::optional<int> address, int ibsta, Silence silence) {
    if (!(ibsta & ERR)) return gpib::kOk;
    const int iberr = library_->error();
    if (silence == Silence::IsTimeout && iberr == EABO) return gpib::kTimeout;
    std::string error = errorText(iberr);
    if (iberr == EDVR) error += ": " + std::string(std::strerror(static_cast<int>(library_->count())));
    reporter_("GPIB board " + std::to_string(boardIndex_) + ": " + call +
              (address ? " at address " + std::to_string(*address) : std::string()) + " failed: " + error);
    return iberr == EDVR ? gpib::kNotConnected : iberr;
}

int LinuxGpibBus::descriptor(int address, int& ud) {
    if (auto found = descriptors_.find(address); found != descriptors_.end()) {
        ud = found->second;
        return gpib::kOk;
    }
    ud = library_->ibdev(boardIndex_, address, kNoSecondaryAddress, kReplyTimeout, kEoiWithLastByte, kNoEndOfString);
    if (ud < 0) return check("ibdev", address, ERR, Silence::IsFailure);
    descriptors_[address] = ud;
    return gpib::kOk;
}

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
    if (int rc = check("ibsic", std::nullopt, library_->ibsic(boardIndex_), Silence::IsFailure); rc != gpib::kOk)
        return rc;
    if (int rc = check("ibsre", std::nullopt, library_->ibsre(boardIndex_, 1), Silence::IsFailure); rc != gpib::kOk)
        return rc;
    if (int rc = check("ibtmo", std::nullopt, library_->ibtmo(boardIndex_, kReplyTimeout), Silence::IsFailure);
        rc != gpib::kOk)
        return rc;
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
        return check("ibclr", address, library_->ibclr(ud), Silence::IsFailure);
    });
}

int LinuxGpibBus::gpibRemote(int board, std::string_view addresses) {
    // Remote enable is a line of the whole bus: a device goes remote when it is next addressed to listen.
    return forEachAddress(board, addresses, [&](int, int) {
        return check("ibsre", std::nullopt, library_->ibsre(boardIndex_, 1), Silence::IsFailure);
    });
}

int LinuxGpibBus::gpibLocal(int board, std::string_view addresses) {
    return forEachAddress(board, addresses, [&](int address, int ud) {
        return check("ibloc", address, library_->ibloc(ud), Silence::IsFailure);
    });
}

int LinuxGpibBus::gpibOutput(int board, std::string_view addresses, int, const char* data, size_t count) {
    return forEachAddress(board, addresses, [&](int address, int ud) {
        // Nothing to send is sent as nothing, as on the Prologix bus.
        if (count == 0) return gpib::kOk;
        return check("ibwrt", address, library_->ibwrt(ud, data, static_cast<long>(count)), Silence::IsFailure);
    });
}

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
    int ibsta = library_->ibrd(ud, buffer, static_cast<long>(max));
    received = std::min(max, static_cast<size_t>(std::max(0L, library_->count())));
    // What came before a time-out stays in the buffer.
    if (int rc = check("ibrd", address, ibsta, Silence::IsTimeout); rc != gpib::kOk) return rc;
    if (!(ibsta & END) && received == max) return drainReply(ud, address);
    return gpib::kOk;
}

int LinuxGpibBus::gpibSerialPoll(int board, std::string_view addresses, std::span<uint8_t> status) {
    auto list = serialPollAddresses(addresses, status);
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    for (size_t i = 0; i < list->size(); ++i) {
        int ud = -1;
        if (int rc = descriptor((*list)[i], ud); rc != gpib::kOk) return rc;
        char byte = 0;
        if (int rc = check("ibrsp", (*list)[i], library_->ibrsp(ud, &byte), Silence::IsTimeout); rc != gpib::kOk)
            return rc;
        status[i] = static_cast<uint8_t>(byte);
    }
    return gpib::kOk;
}

int LinuxGpibBus::gpibStatus(int board, uint8_t& status) {
    status = 0;
    if (board != gpib::kOnlyBoard) return gpib::kBadArgument;
    short lines = 0;
    const int ibsta = library_->iblines(boardIndex_, &lines);
    const std::string boardName = "GPIB board " + std::to_string(boardIndex_);
    if (int rc = check("iblines", std::nullopt, ibsta, Silence::IsFailure); rc != gpib::kOk) {
        // EDVR and ENEB: the board or its driver is gone.
        if (rc == gpib::kNotConnected)
            throw GpibLinkLost("no link to the " + boardName + " while waiting for a service request");
        return rc;
    }
    // Without it no measurement could be seen to end.
    if (!(lines & ValidSRQ)) throw GpibLinkLost("the " + boardName + " cannot report the SRQ line");
    // The line's state is all iblines tells, and these polls are our only look at it, so a
    // request seen since the previous call is one asserted now.
    if (lines & BusSRQ) status = gpib::kServiceRequestSeen | gpib::kServiceRequestAsserted;
    return gpib::kOk;
}

} // namespace qvn::ni488
