/*
 * Builds the bus sequences of the instrument runs from thin wrappers that fill in the board number
 * and its fixed settings. A run opens with startRun, which starts the driver and sets up the board
 * before it addresses a device. The multi-step functions that return a result hand back the first
 * nonzero one, and a failed step skips what follows it, waits included.
 */
#include "instrument/gpib_calls.h"

#include "instrument/transport_codes.h"

namespace qvn {

namespace {

constexpr uint32_t BeforeInitBoardMs = 1000;
constexpr uint32_t BeforeRemoteMs = 1000;
constexpr uint32_t TransportReleaseDelayMs = 2000;
constexpr uint32_t TransportPauseMs = 2000;
constexpr uint32_t BeforeClearMs = 1000;
constexpr uint32_t BeforeLocalMs = 2000;

} // namespace

int sendText(GpibBus& bus, std::string_view addresses, std::string_view text, int options) {
    // The size goes with the pointer because a string_view need not end in a null character.
    return bus.gpibOutput(GpibBoard, addresses, options, text.data(), text.size());
}

int clearDevice(GpibBus& bus, std::string_view addresses) { return bus.gpibClear(GpibBoard, addresses); }

int setRemote(GpibBus& bus, std::string_view addresses) { return bus.gpibRemote(GpibBoard, addresses); }

int setLocal(GpibBus& bus, std::string_view addresses) { return bus.gpibLocal(GpibBoard, addresses); }

int initBoard(GpibBus& bus) {
    return bus.gpibInitBoard(GpibBoard, BoardInterfaceType, BoardIoPortBase, BoardOptions, BoardDmaChannel,
                             BoardTimingCount);
}

int setRemoteAfterPause(Station& station, std::string_view addresses) {
    station.delayMs(BeforeRemoteMs);
    return setRemote(station.bus(), addresses);
}

// When every call succeeds, the waits add up to 1000 + 1000 + 2000 + 2000 = 6000 ms, the last 2000
// of them between the start code and its release.
int startRun(Station& station) {
    uint16_t version = 0;
    if (int rc = station.bus().gpibStart(version); rc != 0) return rc;
    station.delayMs(BeforeInitBoardMs);
    if (int rc = initBoard(station.bus()); rc != 0) return rc;
    if (int rc = setRemoteAfterPause(station, TransportController); rc != 0) return rc;
    return sendTransportCodeAfterPause(station, TransportStartCode);
}

// A nonzero result does not tell which of the two sends failed: after a failed release, the code
// itself has already gone out.
int sendTransportCode(Station& station, std::string_view code) {
    if (int rc = sendText(station.bus(), TransportController, code); rc != 0) return rc;
    station.delayMs(TransportReleaseDelayMs);
    return sendText(station.bus(), TransportController, TransportReleaseCode);
}

int sendTransportCodeAfterPause(Station& station, std::string_view code) {
    station.delayMs(TransportPauseMs);
    return sendTransportCode(station, code);
}

int clearToLocal(Station& station, std::string_view addresses) {
    station.delayMs(BeforeClearMs);
    // After a failed clear the devices are not sent to local.
    if (int rc = clearDevice(station.bus(), addresses); rc != 0) return rc;
    station.delayMs(BeforeLocalMs);
    return setLocal(station.bus(), addresses);
}

void returnTestSetToLocal(Station& station) {
    station.delayMs(BeforeLocalMs);
    setLocal(station.bus(), AudioTestSet);
}

} // namespace qvn
