/*
 * Wraps another bus and forwards each operation to it, then looks at the result code on its way
 * back. Results go through watched(), which throws for a lost link and lets the other codes pass,
 * so ordinary failures still reach the caller as numbers. Board initialisation is stricter and
 * also takes a timeout for a lost link.
 */
#include "platform/gpib/link_watching_bus.h"

#include "platform/gpib/gpib_link_lost.h"
#include "platform/gpib/gpib_result.h"

#include <string>

namespace qvn {

namespace {

// Returns the code untouched or throws; the message names the operation and, where given, the
// addresses, as in "(gpibClear 28)". Board-wide calls leave addresses empty.
int watched(int result, const char* operation, std::string_view addresses = {}) {
    if (result != gpib::kNotConnected) return result;
    std::string where = operation;
    if (!addresses.empty()) where += " " + std::string(addresses);
    throw GpibLinkLost("the link to the GPIB bus is down (" + where + ")");
}

} // namespace

int LinkWatchingBus::gpibStart(uint16_t& version) { return watched(inner_->gpibStart(version), "gpibStart"); }

int LinkWatchingBus::gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                                   int timingCount) {
    // Kept in a variable because two codes end in an exception here. In the addressed operations a
    // timeout is returned, since it may be just one silent device.
    const int result = inner_->gpibInitBoard(board, interfaceType, ioPort, options, dmaChannel, timingCount);
    // The initialisation talks to the controller alone: silence there is a controller that is not
    // on the link (one that never accepts, never answers or answers nothing it understands).
    if (result == gpib::kTimeout) throw GpibLinkLost("the GPIB controller does not answer (gpibInitBoard)");
    return watched(result, "gpibInitBoard");
}

int LinkWatchingBus::gpibClear(int board, std::string_view addresses) {
    return watched(inner_->gpibClear(board, addresses), "gpibClear", addresses);
}

int LinkWatchingBus::gpibRemote(int board, std::string_view addresses) {
    return watched(inner_->gpibRemote(board, addresses), "gpibRemote", addresses);
}

int LinkWatchingBus::gpibLocal(int board, std::string_view addresses) {
    return watched(inner_->gpibLocal(board, addresses), "gpibLocal", addresses);
}

int LinkWatchingBus::gpibOutput(int board, std::string_view addresses, int options, const char* data,
                                size_t count) {
    return watched(inner_->gpibOutput(board, addresses, options, data, count), "gpibOutput", addresses);
}

int LinkWatchingBus::gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                               char* buffer) {
    return watched(inner_->gpibEnter(board, addresses, options, max, received, buffer), "gpibEnter", addresses);
}

int LinkWatchingBus::gpibSerialPoll(int board, std::string_view addresses, std::span<uint8_t> status) {
    return watched(inner_->gpibSerialPoll(board, addresses, status), "gpibSerialPoll", addresses);
}

// A caller that polls this and ignores the result still learns of a dead link, because it arrives
// as an exception.
int LinkWatchingBus::gpibStatus(int board, uint8_t& status) {
    return watched(inner_->gpibStatus(board, status), "gpibStatus");
}

} // namespace qvn
