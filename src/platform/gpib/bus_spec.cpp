/*
 * Turns the bus option into a BusSpec by testing one backend prefix after another; a text that
 * fits none is refused. Each branch sets the kind and the fields belonging to it and leaves the
 * others at their defaults. Errors leave through reject, which quotes the whole option. Nothing is
 * opened here, so a missing file, device or host is not noticed yet.
 */
#include "platform/gpib/bus_spec.h"

#include <charconv>
#include <stdexcept>

namespace qvn {

namespace {

constexpr std::string_view kSimPrefix = "sim";
constexpr std::string_view kPrologixPrefix = "prologix:";
constexpr std::string_view kLinuxGpib = "linux-gpib";
constexpr std::string_view kReplayPrefix = "replay:";
// linux-gpib's boards are minors 0 to 15.
constexpr int kHighestBoardIndex = 15;

// Does not return, so the code after a failed check can rely on the checked condition.
[[noreturn]] void reject(const std::string& option, const std::string& why) {
    throw std::runtime_error("bad bus '" + option + "': " + why +
                             " (use sim, sim:SCENARIO.json, prologix:HOST:PORT, prologix:/dev/DEVICE, linux-gpib[:BOARD] or "
                             "replay:TRACE.jsonl)");
}

} // namespace

BusSpec parseBusSpec(const std::string& option) {
    BusSpec result;
    std::string_view text = option;
    if (text == kSimPrefix) return result;
    if (text.substr(0, kSimPrefix.size() + 1) == "sim:") {
        result.scenarioPath = option.substr(kSimPrefix.size() + 1);
        if (result.scenarioPath.empty()) reject(option, "the scenario file name is missing");
        return result;
    }
    // The prefix is compared without its colon so that the bare name selects board 0.
    // "linux-gpib3" also enters here and is refused below, because its rest does not begin with a
    // colon.
    if (text.substr(0, kLinuxGpib.size()) == kLinuxGpib) {
        result.kind = BusSpec::Kind::LinuxGpib;
        std::string_view rest = text.substr(kLinuxGpib.size());
        if (rest.empty()) return result;
        std::string_view index = rest.substr(1);
        auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), result.boardIndex);
        if (rest.front() != ':' || index.empty() || error != std::errc() || end != index.data() + index.size() ||
            result.boardIndex < 0 || result.boardIndex > kHighestBoardIndex)
            reject(option, "the board must be a number from 0 to 15");
        return result;
    }
    if (text.substr(0, kReplayPrefix.size()) == kReplayPrefix) {
        result.kind = BusSpec::Kind::Replay;
        result.tracePath = option.substr(kReplayPrefix.size());
        if (result.tracePath.empty()) reject(option, "the trace file name is missing");
        return result;
    }
    if (text.substr(0, kPrologixPrefix.size()) != kPrologixPrefix) reject(option, "unknown backend");
    std::string_view target = text.substr(kPrologixPrefix.size());
    if (target.empty()) reject(option, "the adapter's host or device is missing");
    // A leading slash marks a device path; everything else is taken as a host with an optional
    // port.
    if (target.front() == '/') {
        result.kind = BusSpec::Kind::PrologixSerial;
        result.device = std::string(target);
        return result;
    }
    result.kind = BusSpec::Kind::PrologixTcp;
    // Without a colon the whole target is the host and the default port stays. With two, as in
    // "a:b:1234", the host becomes "a:b" and the check at the end refuses it.
    size_t colon = target.rfind(':');
    result.host = std::string(target.substr(0, colon));
    if (colon != std::string_view::npos) {
        std::string_view portText = target.substr(colon + 1);
        // Wider than the port field, so that 70000 is caught by the range check before the
        // narrowing cast.
        unsigned port = 0;
        auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() || port == 0 ||
            port > 65535)
            reject(option, "the port must be a number from 1 to 65535");
        result.port = static_cast<uint16_t>(port);
    }
    if (result.host.empty() || result.host.find(':') != std::string::npos) reject(option, "the host name is missing or malformed");
    return result;
}

} // namespace qvn
