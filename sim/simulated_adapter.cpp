#include "sim/simulated_adapter.h"

#include <array>
#include <charconv>
#include <string_view>

namespace qvn::sim {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUnrecognized = "Unrecognized command\r\n";
// The clone's answer to an address or a number out of its range.
constexpr std::string_view kInvalidParameter = "Invalid parameter\r\n";
// The clone's own address on the bus, which it neither addresses nor polls.
constexpr int kAr488ControllerAddress = 0;
constexpr int kLowestPolledAddress = 1;
constexpr int kHighestAddress = 30;
constexpr int kHighestEndOfString = 3;
// Accepted and without effect on the simulation: lockout.
constexpr std::array<std::string_view, 1> kAcceptedSettings = {"llo"};
constexpr int kLongestReadTimeoutMs = 32000;

std::optional<int> number(const std::string& text, int highest) {
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > highest)
        return std::nullopt;
    return value;
}

std::string numberLine(int value) { return std::to_string(value) + std::string(kLineEnd); }

} // namespace

SimulatedAdapter::SimulatedAdapter(SimulatedBench& bench, BenchClock& clock, Model model)
    : bench_(bench), clock_(clock), model_(model) {}

std::string SimulatedAdapter::handle(const prologix::LineDecoder::Line& line) {
    readWait_ = std::chrono::milliseconds(0);
    if (!line.command) {
        clock_.commandWritten(line.text);
        // Writing addresses the device to listen, which puts it in remote state.
        if (bench_.setRemote(settings_.address, true)) bench_.write(settings_.address, line.text, clock_.nowMs());
        return {};
    }
    size_t space = line.text.find(' ');
    std::string argument = space == std::string::npos ? std::string() : line.text.substr(space + 1);
    return command(line.text.substr(0, space), argument);
}

std::string SimulatedAdapter::readReply(const std::string& argument) {
    // What the device sends: its reply, with EOI on the last byte or, from a test set without EOI, ended by
    // its end byte alone.
    std::string sent = bench_.read(settings_.address).value_or("");
    const bool eoi = bench_.scenario().eoi && !sent.empty();
    if (!sent.empty() && !bench_.scenario().eoi) sent += AudioTestSet::kReplyEnd;
    // ++read N ends at byte N; a clone that asserts EOI on sending reads to EOI alone, whatever N.
    const bool cloneReadsToEoi = model_ == Model::Ar488 && settings_.eoiOnSend;
    std::optional<int> endByte = argument == "eoi" || cloneReadsToEoi ? std::nullopt : number(argument, 255);
    if (endByte) {
        if (size_t at = sent.find(static_cast<char>(*endByte)); at != std::string::npos) return sent.substr(0, at + 1);
    } else if ((argument == "eoi" || cloneReadsToEoi) && eoi) {
        return settings_.endOfTextEnabled ? sent + settings_.endOfText : sent;
    }
    // Neither came: the adapter passes on what came (nothing from a device with nothing to say) and
    // waits out its read time-out, deaf to the host meanwhile.
    readWait_ = std::chrono::milliseconds(settings_.readTimeoutMs);
    return sent;
}

std::string SimulatedAdapter::refused() const {
    return std::string(model_ == Model::Ar488 ? kInvalidParameter : kUnrecognized);
}

std::string SimulatedAdapter::serialPoll(const std::string& argument) {
    std::optional<int> address = argument.empty() ? settings_.address : number(argument, kHighestAddress);
    // The clone polls addresses 1 to 30 only.
    if (!address || (model_ == Model::Ar488 && *address < kLowestPolledAddress)) return refused();
    std::optional<uint8_t> status = bench_.serialPoll(*address, clock_.nowMs());
    return status ? numberLine(*status) : std::string();
}

std::string SimulatedAdapter::command(const std::string& name, const std::string& argument) {
    if (name == "addr") {
        std::optional<int> address = number(argument, kHighestAddress);
        // The clone refuses to address itself.
        if (!address || (model_ == Model::Ar488 && *address == kAr488ControllerAddress)) return refused();
        settings_.address = *address;
        return {};
    }
    if (name == "auto") {
        // The genuine controller addresses the device to listen; the clone only stores the setting.
        if (argument == "0" && model_ == Model::Prologix) bench_.setRemote(settings_.address, true);
        return {};
    }
    if (name == "ifc") {
        if (model_ == Model::Prologix) bench_.initialise();
        else bench_.takeRollOnTransport(); // a pulse on the IFC line: the devices keep their state
        return {};
    }
    if (name == "savecfg") {
        if (model_ == Model::Ar488) ++eepromWrites_; // any argument means "save now"
        return {};
    }
    if (name == "eos") {
        if (argument.empty()) return numberLine(settings_.endOfString);
        std::optional<int> terminator = number(argument, kHighestEndOfString);
        if (!terminator) return std::string(kUnrecognized);
        settings_.endOfString = *terminator;
        return {};
    }
    if (name == "clr") {
        bench_.clear(settings_.address);
        return {};
    }
    if (name == "loc") {
        bench_.setRemote(settings_.address, false);
        return {};
    }
    if (name == "eot_enable") {
        settings_.endOfTextEnabled = argument == "1";
        return {};
    }
    if (name == "eot_char") {
        std::optional<int> byte = number(argument, 255);
        if (!byte) return std::string(kUnrecognized);
        settings_.endOfText = static_cast<char>(*byte);
        return {};
    }
    if (name == "read") return readReply(argument);
    if (name == "eoi") {
        settings_.eoiOnSend = argument == "1";
        return {};
    }
    if (name == "read_tmo_ms") {
        std::optional<int> ms = number(argument, kLongestReadTimeoutMs);
        if (!ms) return refused();
        settings_.readTimeoutMs = *ms;
        return {};
    }
    if (name == "spoll") return serialPoll(argument);
    if (name == "srq") {
        bool asserted = bench_.serviceRequested(clock_.nowMs());
        if (asserted) clock_.waitOver();
        else clock_.pollFoundNothing();
        return numberLine(asserted ? 1 : 0);
    }
    if (name == "ver") return std::string(model_ == Model::Ar488 ? kAr488Version : kVersion) + std::string(kLineEnd);
    if (name == "rst") {
        settings_ = Settings{};
        return {};
    }
    if (name == "mode") {
        // The clone drops REN for a while before its interface clear: every device goes local.
        if (model_ == Model::Ar488 && argument == "1") {
            bench_.setRemote(SimulatedBench::kAudioTestSetAddress, false);
            bench_.setRemote(SimulatedBench::kTransportControllerAddress, false);
        }
        return {};
    }
    for (std::string_view setting : kAcceptedSettings)
        if (name == setting) return {};
    return std::string(kUnrecognized);
}

} // namespace qvn::sim
