/*
 * Shows the rejection text first, so the operator sees it even if the bus then fails, and
 * afterwards stops the transport and leaves by exception. Throwing instead of exiting lets the
 * callers' scope objects clean up on the way out.
 */
#include "instrument/reject_roll.h"

#include "instrument/gpib_calls.h"
#include "instrument/transport_codes.h"
#include "platform/program_exit.h"

namespace qvn {

namespace {

constexpr std::string_view RejectionTexts[] = {
    "                    This roll film is not testable!\n\n",
    "           If this roll has a tone on it, degause the roll twice.\n",
    "           Then, start the test from the beginning - again!  If this \n",
    "         message appears for a second time, this roll may not be testable.\n",
};

} // namespace

void rejectRoll(Station& station) {
    station.display().setDefaultTextMode();
    for (std::string_view text : RejectionTexts) station.printText(text);

    // On a failure here or in the next step the caller carries on: waitForCompletion then still
    // returns true.
    if (sendTransportCodeAfterPause(station, TransportStopCode) != 0) return;
    if (clearToLocal(station, TransportController) != 0) return;
    throw ProgramExit(ExitCode::UntestableRoll);
}

} // namespace qvn
