/*
 * Builds a station on a virtual clock with its archive in the current directory, queues the
 * scripted keys before handing it over, and reads its text screen back for checks.
 */
#include "support/test_station.h"

#include "platform/frontend/headless/headless_frontend.h"
#include "platform/isam/make_isam_backend.h"
#include "platform/keyboard/key_script.h"
#include "platform/video/screen_dump.h"
#include "station/make_bus.h"

namespace qvn::test {

std::unique_ptr<Station> makeTestStation(TestStationSetup setup) {
    Station::Services services;
    services.clock = makeClock("virtual");
    // Taken before services is moved into the station: the trace callback needs the clock later,
    // and moving its owner does not move the clock itself.
    Clock* clock = services.clock.get();
    services.frontend = makeHeadlessFrontend();
    services.speaker = makeSilentSpeaker();
    if (!setup.tracePath.empty())
        services.trace = std::make_unique<Trace>(setup.tracePath, Trace::Mode::Truncate,
                                                 [clock] { return clock->nowMs(); });
    if (setup.makeBus)
        services.makeBus = std::move(setup.makeBus);
    else if (!setup.bus.empty())
        services.makeBus = [bus = setup.bus](Waiter& waiter, Trace& trace) { return makeBus(bus, waiter, trace); };
    // Reads setup.settings, so it has to come before the settings are moved into the station
    // below.
    services.archive = makeIsamBackend(setup.settings.archive, ".", setup.stationName);
    services.wallTimeAtStart = setup.wallTime;
    auto station = std::make_unique<Station>(std::move(setup.settings), std::move(services));
    for (uint16_t key : parseKeyScript(setup.keys)) station->keys().push(key);
    return station;
}

std::string screenText(const Station& station) { return textScreenAsUtf8(station.display().text); }

std::string screenRow(const Station& station, int row) {
    std::string out;
    // Each cell becomes one raw byte, whereas screenText gives UTF-8, so the two can differ beyond
    // ASCII.
    for (int c = 0; c < TextScreen::Cols; ++c) out += static_cast<char>(station.display().text.character(row, c));
    return out;
}

uint8_t attributeAt(const Station& station, int row, int col) { return station.display().text.attribute(row, col); }

} // namespace qvn::test
