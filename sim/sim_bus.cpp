/*
 * Carries out bus calls directly on the simulated devices and reports each outcome as a gpib
 * result code. A call asks failures_ first, so an injected failure returns before the board number
 * is checked and before any device changes. Then the board and, where there is one, the address
 * list are checked, and the bench does the work. Calls that depend on time pass it the waiter's
 * current time.
 */
#include "sim/sim_bus.h"

#include "platform/gpib/address_list.h"
#include "platform/gpib/bus_constants.h"
#include "platform/gpib/gpib_result.h"

#include <algorithm>
#include <cstring>

namespace qvn::sim {

SimBus::SimBus(Scenario scenario, Waiter& waiter, RollSource rolls)
    : failures_(scenario.failures), bench_(std::move(scenario), std::move(rolls)), waiter_(waiter) {}

template <typename Action>
int SimBus::forEachAddress(int board, std::string_view addresses, Action action) {
    // The whole list is parsed before the first device is touched, so a malformed list changes
    // nothing. An absent address does not end the loop: with "28,5" device 28 is acted on and the
    // result is still kNoListener.
    auto list = parseAddressList(addresses);
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    int result = gpib::kOk;
    for (int address : *list)
        if (!action(address)) result = gpib::kNoListener;
    return result;
}

int SimBus::gpibStart(uint16_t& version) {
    // Set ahead of the failure check, so the caller gets a version even when the call is made to
    // fail.
    version = gpib::kDriverVersion;
    if (auto failure = failures_.check("gpibStart", {})) return *failure;
    return gpib::kOk;
}

int SimBus::gpibInitBoard(int board, int, int, int, int, int) {
    if (auto failure = failures_.check("gpibInitBoard", {})) return *failure;
    if (board != gpib::kOnlyBoard) return gpib::kBadArgument;
    bench_.initialise();
    return gpib::kOk;
}

int SimBus::gpibClear(int board, std::string_view addresses) {
    if (auto failure = failures_.check("gpibClear", addresses)) return *failure;
    return forEachAddress(board, addresses, [&](int address) { return bench_.clear(address); });
}

int SimBus::gpibRemote(int board, std::string_view addresses) {
    if (auto failure = failures_.check("gpibRemote", addresses)) return *failure;
    return forEachAddress(board, addresses, [&](int address) { return bench_.setRemote(address, true); });
}

int SimBus::gpibLocal(int board, std::string_view addresses) {
    if (auto failure = failures_.check("gpibLocal", addresses)) return *failure;
    return forEachAddress(board, addresses, [&](int address) { return bench_.setRemote(address, false); });
}

int SimBus::gpibOutput(int board, std::string_view addresses, int, const char* data, size_t count) {
    std::string_view text(data, count);
    if (auto failure = failures_.check("gpibOutput", addresses, text)) return *failure;
    // Addressing a device to listen puts it in remote state, as on the real bus.
    return forEachAddress(board, addresses, [&](int address) {
        // setRemote returns false for an address without a device, and the && then skips the
        // write.
        return bench_.setRemote(address, true) && bench_.write(address, text, waiter_.nowMs());
    });
}

int SimBus::gpibEnter(int board, std::string_view addresses, int, size_t max, size_t& received, char* buffer) {
    received = 0;
    if (auto failure = failures_.check("gpibEnter", addresses)) return *failure;
    auto list = parseAddressList(addresses);
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    // The first device of the list talks.
    if (!bench_.present(list->front())) return gpib::kNoListener;
    std::optional<std::string> reply = bench_.read(list->front());
    // A device with nothing to say never sends the byte with EOI.
    if (!reply || reply->empty()) return gpib::kTimeout;
    // A reply longer than max is cut and still counts as kOk: 1515 bytes with a max of 100 give
    // received = 100. No terminating zero is added, so the caller must go by received.
    received = std::min(max, reply->size());
    std::memcpy(buffer, reply->data(), received);
    return gpib::kOk;
}

int SimBus::gpibSerialPoll(int board, std::string_view addresses, std::span<uint8_t> status) {
    auto list = serialPollAddresses(addresses, status);
    if (auto failure = failures_.check("gpibSerialPoll", addresses)) return *failure;
    if (board != gpib::kOnlyBoard || !list) return gpib::kBadArgument;
    int result = gpib::kOk;
    // Entry i of status belongs to address i of the list, so the list must not be longer than
    // status. With "28,5,4" the loop fills entries 0 and 2, leaves entry 1 as it was, and the
    // result is kTimeout.
    for (size_t i = 0; i < list->size(); ++i) {
        std::optional<uint8_t> byte = bench_.serialPoll((*list)[i], waiter_.nowMs());
        if (byte) status[i] = *byte;
        else result = gpib::kTimeout;
    }
    return result;
}

int SimBus::gpibStatus(int board, uint8_t& status) {
    status = 0;
    if (auto failure = failures_.check("gpibStatus", {})) return *failure;
    if (board != gpib::kOnlyBoard) return gpib::kBadArgument;
    // Only a serial poll or a clear withdraws a request, so one asserted now was also seen since the
    // previous call.
    if (bench_.serviceRequested(waiter_.nowMs()))
        status = gpib::kServiceRequestSeen | gpib::kServiceRequestAsserted;
    return gpib::kOk;
}

} // namespace qvn::sim
