#include "platform/gpib/prologix/prologix_bus.h"

#include "platform/gpib/address_list.h"
#include "platform/gpib/gpib_link_lost.h"
#include "platform/gpib/gpib_result.h"
#include "platform/gpib/prologix/prologix_framing.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qvn::prologix {

namespace {

// Appended by the adapter after a byte that came with EOI; instrument texts never hold it.
constexpr char kEndOfText = 4;
constexpr int kSrqAsserted = 1;

// Exact byte counts out (EOI on the last byte, no terminator added), EOI made visible in.
const std::array<std::string, 5> kSettings = {
    "auto 0", "eoi 1", "eos 3", "eot_enable 1", "eot_char " + std::to_string(int{kEndOfText}),
};
// On the genuine controller: later setting changes are not written to its EEPROM, which wears.
constexpr std::string_view kNoSavedSettings = "savecfg 0";
constexpr std::string_view kVersionQuery = "ver";
// Read back as a handshake: every adapter answers it at once with a number, after the lines before it.
constexpr std::string_view kHandshakeQuery = "eos";
// The serial input an AR488 on an AVR board holds while it works; what comes after is lost.
constexpr size_t kAdapterInputBytes = 64;

// Clones take any ++savecfg as "save now"; only the genuine controller reads 0 as "stop saving".
bool namesGenuineController(std::string_view version) { return version.rfind("Prologix GPIB", 0) == 0; }

std::string addressCommand(int address) { return "addr " + std::to_string(address); }

} // namespace

PrologixBus::PrologixBus(Opener opener, Waiter& waiter, Reporter reporter, std::vector<int> devices, Timing timing)
    : opener_(std::move(opener)), waiter_(waiter), reporter_(std::move(reporter)), devices_(std::move(devices)),
      timing_(timing) {}

int PrologixBus::lost(const std::string& why) {
    stream_.reset();
    currentAddress_.reset();
    unread_.clear();
    // What follows (the test stopped, the program ended) is the station's to say.
    reporter_("GPIB adapter " + linkName_ + ": " + why);
    return gpib::kNotConnected;
}

int PrologixBus::connect() {
    std::string error;
    stream_ = opener_(error);
    if (!stream_) {
        reporter_("GPIB adapter: " + error);
        return gpib::kNotConnected;
    }
    linkName_ = stream_->name();
    return gpib::kOk;
}

int PrologixBus::send(std::string_view bytes) {
    if (!stream_) return gpib::kNotConnected;
    // A reply that came after its read timed out would be taken for the next one.
    unread_.clear();
    if (!stream_->discardPending()) return lost("the connection was closed");
    if (!stream_->writeAll(bytes)) return lost("the connection broke while sending");
    return gpib::kOk;
}

int PrologixBus::command(std::string_view text) { return send(commandLine(text)); }

int PrologixBus::handshake() {
    unansweredBytes_ = 0;
    if (int rc = command(kHandshakeQuery); rc != gpib::kOk) return rc;
    // A slow adapter's answer to an earlier ++ver may still come first.
    const auto deadline = replyDeadline();
    while (true) {
        std::string line;
        if (int rc = readLineBy(deadline, line); rc != gpib::kOk) return rc;
        if (parseNumberReply(line)) return gpib::kOk;
    }
}

int PrologixBus::pacedCommand(std::string_view text, Pace pace) {
    const std::string line = commandLine(text);
    if (unansweredBytes_ + line.size() + commandLine(kHandshakeQuery).size() > kAdapterInputBytes)
        if (int rc = handshake(); rc != gpib::kOk) return rc;
    if (int rc = send(line); rc != gpib::kOk) return rc;
    unansweredBytes_ += line.size();
    return pace == Pace::AdapterWorks ? handshake() : gpib::kOk;
}

int PrologixBus::selectAddress(int address) {
    if (currentAddress_ == address) return gpib::kOk;
    if (int rc = command(addressCommand(address)); rc != gpib::kOk) return rc;
    currentAddress_ = address;
    return gpib::kOk;
}

int PrologixBus::receive(std::chrono::steady_clock::time_point deadline) {
    if (!stream_) return gpib::kNotConnected;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return gpib::kTimeout;
    switch (stream_->readSome(unread_, left)) {
    case ByteStream::ReadStatus::Data: return gpib::kOk;
    case ByteStream::ReadStatus::Timeout: return gpib::kTimeout;
    case ByteStream::ReadStatus::Closed: break;
    }
    return lost("the connection was closed");
}

std::chrono::steady_clock::time_point PrologixBus::replyDeadline() const {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timing_.replyMs);
}

int PrologixBus::readLine(std::string& line) { return readLineBy(replyDeadline(), line); }

int PrologixBus::readLineBy(std::chrono::steady_clock::time_point deadline, std::string& line) {
    while (true) {
        if (size_t end = unread_.find('\n'); end != std::string::npos) {
            line = unread_.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            unread_.erase(0, end + 1);
            return gpib::kOk;
        }
        if (int rc = receive(deadline); rc != gpib::kOk) return rc;
    }
}

int PrologixBus::queryNumber(std::string_view text, int& value) {
    if (int rc = command(text); rc != gpib::kOk) return rc;
    std::string line;
    if (int rc = readLine(line); rc != gpib::kOk) return rc;
    std::optional<int> number = parseNumberReply(line);
    if (!number) return gpib::kAdapterError;
    value = *number;
    return gpib::kOk;
}

int PrologixBus::drainReply() {
    const auto deadline = replyDeadline();
    while (true) {
        if (size_t end = unread_.find(kEndOfText); end != std::string::npos) {
            unread_.erase(0, end + 1);
            return gpib::kOk;
        }
        unread_.clear();
        if (int rc = receive(deadline); rc != gpib::kOk) return rc == gpib::kTimeout ? gpib::kOk : rc;
    }
}

template <typename Action>
int PrologixBus::forEachAddress(int board, std::string_view addresses, Action action) {
    auto list = parseAddressList(addresses);
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    for (int address : *list)
        if (int rc = action(address); rc != gpib::kOk) return rc;
    return gpib::kOk;
}

int PrologixBus::gpibStart(uint16_t& version) {
    version = gpib::kDriverVersion;
    currentAddress_.reset();
    return gpib::kOk;
}

int PrologixBus::awaitVersion(std::string& version) {
    const uint32_t attemptMs = std::max<uint32_t>(1, timing_.versionAttemptMs);
    const uint32_t attempts = std::max<uint32_t>(1, timing_.versionWaitMs / attemptMs);
    for (uint32_t attempt = 0; attempt < attempts; ++attempt) {
        if (int rc = command(kVersionQuery); rc != gpib::kOk) return rc;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(attemptMs);
        if (int rc = readLineBy(deadline, version); rc != gpib::kTimeout) return rc;
    }
    return gpib::kTimeout;
}

int PrologixBus::configure() {
    unansweredBytes_ = 0;
    // The version is the proof that an adapter listens on the link, and says which one it is.
    std::string version;
    if (int rc = awaitVersion(version); rc != gpib::kOk) return rc;
    version_ = version;
    if (namesGenuineController(version))
        if (int rc = pacedCommand(kNoSavedSettings, Pace::AdapterWorks); rc != gpib::kOk) return rc;
    // Controller mode re-initialises a clone's bus side and the interface clear takes it a moment.
    if (int rc = pacedCommand("mode 1", Pace::AdapterWorks); rc != gpib::kOk) return rc;
    if (int rc = pacedCommand("ifc", Pace::AdapterWorks); rc != gpib::kOk) return rc;
    // The interface clear cancels nothing in the devices: each is cleared by itself.
    for (int address : devices_) {
        if (int rc = pacedCommand(addressCommand(address), Pace::Queue); rc != gpib::kOk) return rc;
        currentAddress_ = address;
        if (int rc = pacedCommand("clr", Pace::Queue); rc != gpib::kOk) return rc;
    }
    for (const std::string& setting : kSettings)
        if (int rc = pacedCommand(setting, Pace::Queue); rc != gpib::kOk) return rc;
    if (int rc = pacedCommand("read_tmo_ms " + std::to_string(timing_.adapterReadMs), Pace::Queue); rc != gpib::kOk)
        return rc;
    // Every setting taken before the first operation.
    return handshake();
}

int PrologixBus::gpibInitBoard(int board, int, int, int, int, int) {
    if (board != gpib::kOnlyBoard) return gpib::kBadArgument;
    if (!stream_)
        if (int rc = connect(); rc != gpib::kOk) return rc;
    currentAddress_.reset();
    int rc = configure();
    if (rc == gpib::kTimeout) reporter_("GPIB adapter " + linkName_ + " does not answer");
    return rc;
}

int PrologixBus::gpibClear(int board, std::string_view addresses) {
    return forEachAddress(board, addresses, [&](int address) {
        int rc = selectAddress(address);
        return rc != gpib::kOk ? rc : command("clr");
    });
}

int PrologixBus::gpibRemote(int board, std::string_view addresses) {
    return forEachAddress(board, addresses, [&](int address) {
        // Addressing the device to listen is what makes it remote, so it is sent even when cached.
        currentAddress_.reset();
        int rc = selectAddress(address);
        return rc != gpib::kOk ? rc : command("auto 0");
    });
}

int PrologixBus::gpibLocal(int board, std::string_view addresses) {
    return forEachAddress(board, addresses, [&](int address) {
        int rc = selectAddress(address);
        return rc != gpib::kOk ? rc : command("loc");
    });
}

int PrologixBus::gpibOutput(int board, std::string_view addresses, int, const char* data, size_t count) {
    // A blank line is ignored by the adapter: nothing to send is sent as nothing.
    std::string line = count == 0 ? std::string() : dataLine(std::string_view(data, count));
    return forEachAddress(board, addresses, [&](int address) {
        int rc = selectAddress(address);
        return rc != gpib::kOk || line.empty() ? rc : send(line);
    });
}

int PrologixBus::gpibEnter(int board, std::string_view addresses, int, size_t max, size_t& received, char* buffer) {
    received = 0;
    auto list = parseAddressList(addresses);
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    if (int rc = selectAddress(list->front()); rc != gpib::kOk) return rc;
    if (int rc = command("read eoi"); rc != gpib::kOk) return rc;
    while (received < max) {
        // Each piece of a long reply gets the full wait; the maximum bounds the whole.
        if (unread_.empty())
            if (int rc = receive(replyDeadline()); rc != gpib::kOk) return rc; // what came stays in the buffer
        size_t end = unread_.find(kEndOfText);
        size_t take = std::min({end == std::string::npos ? unread_.size() : end, max - received});
        std::memcpy(buffer + received, unread_.data(), take);
        received += take;
        unread_.erase(0, take);
        if (!unread_.empty() && unread_.front() == kEndOfText) {
            unread_.erase(0, 1);
            return gpib::kOk;
        }
    }
    return drainReply();
}

int PrologixBus::gpibSerialPoll(int board, std::string_view addresses, uint8_t* status) {
    auto list = parseAddressList(addresses);
    std::fill(status, status + (list ? list->size() : 1), uint8_t{0});
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    for (size_t i = 0; i < list->size(); ++i) {
        int value = 0;
        if (int rc = queryNumber("spoll " + std::to_string((*list)[i]), value); rc != gpib::kOk) return rc;
        status[i] = static_cast<uint8_t>(value);
    }
    return gpib::kOk;
}

int PrologixBus::gpibStatus(int board, uint8_t& status) {
    status = 0;
    if (board != gpib::kOnlyBoard) return gpib::kBadArgument;
    int line = 0;
    int rc = queryNumber("srq", line);
    // The adapter answers this itself at once: silence means it is dead, and a wait on the
    // virtual clock would take years of our time-outs to reach its limit.
    if (rc == gpib::kTimeout) rc = lost("the adapter stopped answering");
    if (rc == gpib::kNotConnected)
        throw GpibLinkLost("no link to the GPIB adapter " + linkName_ + " while waiting for a service request");
    bool asserted = rc == gpib::kOk && line == kSrqAsserted;
    // The adapter only tells the line's state and these polls are our only look at it, so a
    // request seen since the previous call is one asserted now.
    if (asserted) status = gpib::kServiceRequestSeen | gpib::kServiceRequestAsserted;
    return rc;
}

} // namespace qvn::prologix
