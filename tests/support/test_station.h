#pragma once
// A station built in-process for tests: virtual clock, headless front end,
// silent speaker, optional trace and bus, keys typed ahead from a key script.
#include "core/station.h"
#include "support/scratch_directory.h"

#include <memory>
#include <string>

namespace qvn::test {

struct TestStationSetup {
    std::string keys;                   // key-script notation
    std::string tracePath;              // empty: no trace
    std::string bus;                    // a --bus value; empty: no bus
    decltype(Station::Services::makeBus) makeBus; // a bus of the test's own, used instead of `bus`
    std::time_t wallTime = 315626635;   // 1980-01-02 02:03:55 UTC
    StationSettings settings;           // settings.archive also chooses the archive's storage
    std::string stationName = "station"; // marks the records it stores
};

std::unique_ptr<Station> makeTestStation(TestStationSetup setup = {});

// The text screen as 25 lines of 80 UTF-8 characters and as hex attributes.
std::string screenText(const Station& station);
std::string screenRow(const Station& station, int row);
uint8_t attributeAt(const Station& station, int row, int col);

} // namespace qvn::test
