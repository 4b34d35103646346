/*
 * Builds the short bus name for the main menu, with the detail that tells one bus of a kind from
 * another.
 */
#include "station/bus_in_use.h"

#include <filesystem>

namespace qvn {

std::string busInUseText(const BusSpec& bus) {
    switch (bus.kind) {
    case BusSpec::Kind::Sim: return "SIMULATED BENCH";
    case BusSpec::Kind::PrologixTcp: return "PROLOGIX " + bus.host + ":" + std::to_string(bus.port);
    case BusSpec::Kind::PrologixSerial: return "PROLOGIX " + bus.device;
    case BusSpec::Kind::LinuxGpib: return "LINUX-GPIB BOARD " + std::to_string(bus.boardIndex);
    // Only the file name is kept: runs/run.jsonl reads REPLAY OF run.jsonl.
    case BusSpec::Kind::Replay: return "REPLAY OF " + std::filesystem::path(bus.tracePath).filename().string();
    }
    return {};
}

} // namespace qvn
