#include "instrument/conditioning_run.h"

#include "instrument/activity_scope.h"
#include "instrument/gpib_calls.h"
#include "instrument/transport_codes.h"

namespace qvn {

namespace {

constexpr std::string_view AnnouncementText = "Rock and Roll Program is NOW in progress!";
// Shown as it stands, although the run takes 264 s.
constexpr std::string_view EstimateText = "     Estimated Time: 2 min. 45 sec.      ";
constexpr int AnnouncementRow = 6;
constexpr int EstimateRow = 7;
constexpr int TextColumn = 19;
constexpr int LastColumn = 63;
constexpr int TextAttribute = 15;

// The conditioning codes go out with options 85h, which the driver treats like 81h.
constexpr int ConditioningOptions = 0x85;
constexpr int Cycles = 25;
constexpr uint32_t CodeDwellMs = 5000;
constexpr uint32_t AfterPauseCodeMs = 1000;
constexpr uint32_t AfterLastBackMs = 6000;
constexpr uint32_t AfterStopMs = 2000;
constexpr uint32_t RunMs = 264000;
constexpr const char* RunActivity = "Rock and Roll Program";

int send(GpibBus& bus, std::string_view code) {
    return sendText(bus, TransportController, code, ConditioningOptions);
}

// Codes, dwells and the final stop; false at the first code that could not be sent.
bool windBackAndForth(BenchControl& bench) {
    if (send(bench.bus(), ConditioningForwardCode) != 0) return false;
    bench.delayMs(CodeDwellMs);
    if (send(bench.bus(), ConditioningPauseCode) != 0) return false;
    bench.delayMs(AfterPauseCodeMs);
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        if (send(bench.bus(), ConditioningForwardCode) != 0) return false;
        bench.delayMs(CodeDwellMs);
        if (send(bench.bus(), ConditioningBackCode) != 0) return false;
        bench.delayMs(CodeDwellMs);
    }
    if (send(bench.bus(), ConditioningBackCode) != 0) return false;
    bench.delayMs(AfterLastBackMs);
    if (send(bench.bus(), TransportStopCode) != 0) return false;
    if (send(bench.bus(), TransportReleaseCode) != 0) return false;
    bench.delayMs(AfterStopMs);
    return true;
}

// The run itself, its progress shown while it lasts; false when a code could not be sent.
bool condition(BenchControl& bench) {
    RunScope run(bench.progress(), {1, RunMs, 0});
    bench.progress().beginStep(1, "tape conditioning");
    ActivityScope activity(bench.progress(), RunActivity, RunMs);
    uint16_t version = 0;
    bench.bus().gpibStart(version); // its result is not looked at here
    if (initBoard(bench.bus()) != 0) return false;
    if (setRemote(bench.bus(), TransportController) != 0) return false;
    if (!windBackAndForth(bench)) return false;
    setLocal(bench.bus(), TransportController);
    return true;
}

} // namespace

Outcome runConditioning(Station& station) {
    station.console().pushScreen();
    station.console().clearWindow(AnnouncementRow, TextColumn, EstimateRow, LastColumn);
    station.console().putText(AnnouncementText, TextAttribute, AnnouncementRow, TextColumn);
    station.console().putText(EstimateText, TextAttribute, EstimateRow, TextColumn);
    BenchControl bench = benchControlOf(station);
    if (!condition(bench)) return Outcome::EndProgram;
    station.console().restoreScreen(1);
    return Outcome::ShowMenu;
}

} // namespace qvn
