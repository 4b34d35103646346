/*
 * Sends the waiting tests at start-up, then tells the operator how many went and how many still
 * wait; a count of zero is not mentioned.
 */
#include "archive/spool_at_start_up.h"

#include "archive/archive_spool_notice.h"
#include "storage/send_spooled_tests.h"

namespace qvn {

void sendAndTellSpooledTests(Station& station) {
    const std::optional<SpoolSending> sending = sendSpooledTestsAtStartUp(station.isam(), station.settings().archive);
    if (!sending) return;
    if (sending->sent > 0) tellSpoolSent(station, sending->sent);
    if (sending->waiting > 0) tellSpoolWaiting(station, sending->waiting, sending->failure);
    tellSpoolForOtherArchives(station, sending->otherArchives);
}

} // namespace qvn
