/*
 * Ends a test whose roll cannot be measured. The operator is told first, so the message is on the
 * screen even if the bus then fails; after that the transport is stopped and cleared to local, and
 * the exception leaves last.
 */
#include "instrument/reject_roll.h"

#include "instrument/bench_control.h"
#include "instrument/gpib_calls.h"
#include "instrument/transport_codes.h"
#include "instrument/untestable_roll.h"

namespace qvn {

namespace {

constexpr std::string_view RejectionTexts[] = {
    "                    This roll film is not testable!\n\n",
    "           If this roll has a tone on it, degause the roll twice.\n",
    "           Then, start the test from the beginning - again!  If this \n",
    "         message appears for a second time, this roll may not be testable.\n",
};

} // namespace

void rejectRoll(Station& station, std::string_view command) {
    station.display().setDefaultTextMode();
    for (std::string_view text : RejectionTexts) station.printText(text);

    BenchControl bench = benchControlOf(station);
    // A bus failure returns normally instead of throwing, so callers must handle a return from
    // here as well.
    if (sendTransportCodeAfterPause(bench, TransportStopCode) != 0) return;
    if (clearToLocal(bench, TransportController) != 0) return;
    throw UntestableRoll(std::string(command));
}

} // namespace qvn
