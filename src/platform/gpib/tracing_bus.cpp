/*
 * Passes each bus call to the wrapped bus, then hands the trace an entry with the call's result
 * and returns that result unchanged. The entry is made after the inner call because it needs the
 * answer, so a call that throws leaves none. Names and fields must stay in step with the replay's
 * reader, which picks bus lines by the prefix "gpib" and refuses one whose required fields are
 * absent.
 */
#include "platform/gpib/tracing_bus.h"

#include <algorithm>

namespace qvn {

namespace {

// Devices named by a list; the poll writes one byte for each.
size_t listedDeviceCount(std::string_view addresses) {
    // Must agree with the count the replay's reader makes, which refuses a poll with another
    // number of bytes. An empty list counts as 1.
    return static_cast<size_t>(std::count(addresses.begin(), addresses.end(), ',')) + 1;
}

nlohmann::json addressed(std::string_view addresses, int result) {
    return {{"addr", std::string(addresses)}, {"result", result}};
}

} // namespace

TracingBus::TracingBus(std::unique_ptr<GpibBus> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}

int TracingBus::gpibStart(uint16_t& version) {
    int result = inner_->gpibStart(version);
    // The version is not recorded; a replay answers with its own constant.
    trace_.write("gpibStart", {{"result", result}});
    return result;
}

int TracingBus::gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                              int timingCount) {
    int result = inner_->gpibInitBoard(board, interfaceType, ioPort, options, dmaChannel, timingCount);
    trace_.write("gpibInitBoard", {{"result", result}});
    return result;
}

int TracingBus::gpibClear(int board, std::string_view addresses) {
    int result = inner_->gpibClear(board, addresses);
    trace_.write("gpibClear", addressed(addresses, result));
    return result;
}

int TracingBus::gpibRemote(int board, std::string_view addresses) {
    int result = inner_->gpibRemote(board, addresses);
    trace_.write("gpibRemote", addressed(addresses, result));
    return result;
}

int TracingBus::gpibLocal(int board, std::string_view addresses) {
    int result = inner_->gpibLocal(board, addresses);
    trace_.write("gpibLocal", addressed(addresses, result));
    return result;
}

int TracingBus::gpibOutput(int board, std::string_view addresses, int options, const char* data, size_t count) {
    int result = inner_->gpibOutput(board, addresses, options, data, count);
    // The data is built from count, so zero bytes inside it are kept. A replay compares address,
    // options and data with the call made then.
    trace_.write("gpibOutput", {{"addr", std::string(addresses)},
                                {"options", options},
                                {"data", std::string(data, count)},
                                {"result", result}});
    return result;
}

int TracingBus::gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                          char* buffer) {
    // Cleared first, so that an inner bus that fails without setting it leads to empty data
    // instead of bytes counted by a stale value.
    received = 0;
    int result = inner_->gpibEnter(board, addresses, options, max, received, buffer);
    trace_.write("gpibEnter", {{"addr", std::string(addresses)},
                               {"max", max},
                               {"data", std::string(buffer, std::min(received, max))},
                               {"result", result}});
    return result;
}

int TracingBus::gpibSerialPoll(int board, std::string_view addresses, std::span<uint8_t> status) {
    int result = inner_->gpibSerialPoll(board, addresses, status);
    // For "28,5,9" and a buffer of two bytes, the list holds both polled bytes and then a 0.
    nlohmann::json bytes = nlohmann::json::array();
    // A byte for each device listed, as a replay reads it back; those past the caller's buffer were not polled.
    for (size_t i = 0; i < listedDeviceCount(addresses); ++i) bytes.push_back(i < status.size() ? status[i] : 0);
    trace_.write("gpibSerialPoll", {{"addr", std::string(addresses)}, {"status", bytes}, {"result", result}});
    return result;
}

int TracingBus::gpibStatus(int board, uint8_t& status) {
    int result = inner_->gpibStatus(board, status);
    // Polls repeat while the station waits; the reader takes an optional count beside these two
    // fields and assumes 1 without it.
    trace_.writeCoalesced("gpibStatus", {{"status", status}, {"result", result}});
    return result;
}

} // namespace qvn
