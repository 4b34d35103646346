#include "instrument/gpib_calls.h"

#include "instrument/transport_codes.h"

namespace qvn {

namespace {

constexpr uint32_t BusStartStepMs = 1000;
constexpr uint32_t TransportReleaseDelayMs = 2000;

} // namespace

int sendText(Station& station, std::string_view addresses, std::string_view text, int options) {
    return station.bus().gpibOutput(GpibBoard, addresses, options, text.data(), text.size());
}

int clearDevice(Station& station, std::string_view addresses) { return station.bus().gpibClear(GpibBoard, addresses); }

int setRemote(Station& station, std::string_view addresses) { return station.bus().gpibRemote(GpibBoard, addresses); }

int setLocal(Station& station, std::string_view addresses) { return station.bus().gpibLocal(GpibBoard, addresses); }

int initBoard(Station& station) {
    return station.bus().gpibInitBoard(GpibBoard, BoardInterfaceType, BoardIoPortBase, BoardOptions, BoardDmaChannel,
                                       BoardTimingCount);
}

int startBus(Station& station) {
    uint16_t version = 0;
    if (int rc = station.bus().gpibStart(version); rc != 0) return rc;
    station.delayMs(BusStartStepMs);
    if (int rc = initBoard(station); rc != 0) return rc;
    station.delayMs(BusStartStepMs);
    return setRemote(station, TransportController);
}

int sendTransportCode(Station& station, std::string_view code) {
    if (int rc = sendText(station, TransportController, code); rc != 0) return rc;
    station.delayMs(TransportReleaseDelayMs);
    return sendText(station, TransportController, TransportReleaseCode);
}

} // namespace qvn
