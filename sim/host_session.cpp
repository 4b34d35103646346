#include "sim/host_session.h"

#include <algorithm>

namespace qvn::sim {

namespace {

using std::chrono::milliseconds;

// The Arduino AVR core's serial input is a 64-byte ring, which holds 63.
constexpr size_t kAr488InputBuffer = 63;
// Bytes that come this close to the end of the reset arrive without their head.
constexpr milliseconds kCutLineWindow{100};
constexpr milliseconds kAr488ModeWork{80};
constexpr milliseconds kAr488InterfaceClearWork{20};
constexpr milliseconds kAr488EepromWork{60};

bool commandNamed(const prologix::LineDecoder::Line& line, std::string_view name) {
    return line.command && line.text.substr(0, line.text.find(' ')) == name;
}

} // namespace

SerialSide serialSideOf(SimulatedAdapter::Model model, milliseconds resetAfterConnect) {
    if (model == SimulatedAdapter::Model::Prologix) return {};
    return {.deafAfterConnect = resetAfterConnect,
            .inputBytesWhileBusy = kAr488InputBuffer,
            .busyAfterMode = kAr488ModeWork,
            .busyAfterInterfaceClear = kAr488InterfaceClearWork,
            .busyAfterSaving = kAr488EepromWork};
}

HostSession::HostSession(SimulatedAdapter& adapter, SerialSide side, Clock::time_point connected)
    : adapter_(adapter), side_(side), deafUntil_(connected + side.deafAfterConnect), busyUntil_(deafUntil_) {}

milliseconds HostSession::busyAfter(const prologix::LineDecoder::Line& line) const {
    if (commandNamed(line, "mode")) return side_.busyAfterMode;
    if (commandNamed(line, "ifc")) return side_.busyAfterInterfaceClear;
    if (commandNamed(line, "savecfg")) return side_.busyAfterSaving;
    return milliseconds(0);
}

std::string HostSession::receive(std::string_view bytes, Clock::time_point now) {
    if (now < deafUntil_) {
        // The serial side wakes in the middle of these bytes: the rest of them is read once it is up.
        if (deafUntil_ - now <= kCutLineWindow) held_.append(bytes.substr(bytes.size() / 2));
        return {};
    }
    held_.append(bytes);
    if (now < busyUntil_) {
        held_.resize(std::min(held_.size(), side_.inputBytesWhileBusy));
        return {};
    }
    return process(now);
}

std::string HostSession::resume(Clock::time_point now) {
    if (now < busyUntil_ || held_.empty()) return {};
    return process(now);
}

std::optional<HostSession::Clock::time_point> HostSession::wakeUp() const {
    if (held_.empty()) return std::nullopt;
    return busyUntil_;
}

std::string HostSession::process(Clock::time_point now) {
    std::string reply;
    decoder_.feed(held_);
    held_.clear();
    while (auto line = decoder_.next()) {
        reply += adapter_.handle(*line);
        milliseconds work = std::max(busyAfter(*line), adapter_.readWait());
        if (work.count() == 0) continue;
        // What followed the command arrives at serial speed while the adapter works: only the
        // first bytes find room.
        busyUntil_ = now + work;
        held_ = decoder_.takeRest();
        held_.resize(std::min(held_.size(), side_.inputBytesWhileBusy));
        break;
    }
    return reply; // an incomplete line stays in the decoder until the rest of it comes
}

} // namespace qvn::sim
