/*
 * Wraps the bus operations that the instrument steps share and adds the fixed pauses between them.
 * Functions taking a GpibBus call it at once; those taking a BenchControl also wait on the
 * station's time. In the sequences a nonzero result ends the work early and goes back to the
 * caller, so zero means that every call succeeded.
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
    return bus.gpibOutput(GpibBoard, addresses, options, text.data(), text.size());
}

int clearDevice(GpibBus& bus, std::string_view addresses) { return bus.gpibClear(GpibBoard, addresses); }

int setRemote(GpibBus& bus, std::string_view addresses) { return bus.gpibRemote(GpibBoard, addresses); }

int setLocal(GpibBus& bus, std::string_view addresses) { return bus.gpibLocal(GpibBoard, addresses); }

int initBoard(GpibBus& bus) {
    return bus.gpibInitBoard(GpibBoard, BoardInterfaceType, BoardIoPortBase, BoardOptions, BoardDmaChannel,
                             BoardTimingCount);
}

int setRemoteAfterPause(BenchControl& bench, std::string_view addresses) {
    bench.delayMs(BeforeRemoteMs);
    return setRemote(bench.bus(), addresses);
}

// When all goes well the waits add up to 6 s: 1 s before the board set-up, 1 s before remote, 2 s
// before the start code and 2 s before its release.
int startRun(BenchControl& bench) {
    uint16_t version = 0;
    if (int rc = bench.bus().gpibStart(version); rc != 0) return rc;
    bench.delayMs(BeforeInitBoardMs);
    if (int rc = initBoard(bench.bus()); rc != 0) return rc;
    if (int rc = setRemoteAfterPause(bench, TransportController); rc != 0) return rc;
    return sendTransportCodeAfterPause(bench, TransportStartCode);
}

// A code that fails returns at once, with neither the 2 s wait nor the release code.
int sendTransportCode(BenchControl& bench, std::string_view code) {
    if (int rc = sendText(bench.bus(), TransportController, code); rc != 0) return rc;
    bench.delayMs(TransportReleaseDelayMs);
    return sendText(bench.bus(), TransportController, TransportReleaseCode);
}

int sendTransportCodeAfterPause(BenchControl& bench, std::string_view code) {
    bench.delayMs(TransportPauseMs);
    return sendTransportCode(bench, code);
}

int clearToLocal(BenchControl& bench, std::string_view addresses) {
    bench.delayMs(BeforeClearMs);
    if (int rc = clearDevice(bench.bus(), addresses); rc != 0) return rc;
    bench.delayMs(BeforeLocalMs);
    return setLocal(bench.bus(), addresses);
}

// Sends no clear first, unlike clearToLocal, and does not report the call's result.
void returnTestSetToLocal(BenchControl& bench) {
    bench.delayMs(BeforeLocalMs);
    setLocal(bench.bus(), AudioTestSet);
}

} // namespace qvn
