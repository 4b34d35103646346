/*
 * Turns the findings of the check into a yes or no for the caller: any refusal means no, while
 * warnings alone are shown for a moment and still mean yes.
 */
#include "shell/pre_flight_screen.h"

#include "instrument/pre_flight.h"
#include "shell/notice_screen.h"

namespace qvn {

bool clearedForATest(Station& station) {
    const PreFlight found = checkBeforeATest(station);
    if (!found.refusals.empty()) {
        std::vector<std::string> details = found.refusals;
        // Refusals go ahead of the warnings, so they get the upper rows of the notice; the event
        // below records the refusals without the warnings.
        details.insert(details.end(), found.warnings.begin(), found.warnings.end());
        station.events().record("test-refused", {{"reasons", found.refusals}});
        showNoticeScreen(station, TestCannotStartText, details, BackToTheMenuText, NoticeWait::ForAKey);
        return false;
    }
    if (!found.warnings.empty())
        showNoticeScreen(station, BeforeTheTestText, found.warnings, {}, NoticeWait::InPassing);
    return true;
}

} // namespace qvn
