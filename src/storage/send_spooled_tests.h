#pragma once
// Sending the tests kept on the station to the plant database once it can be
// reached: at the next store and at start-up.
#include "platform/isam/isam_manager.h"

#include <map>
#include <optional>
#include <string>

namespace qvn {

// How a send of the spooled tests ended.
struct SpoolSending {
    int sent = 0;             // in the archive now, gone from the spool
    int waiting = 0;          // still in the spool for this archive
    bool unreachable = false; // the send stopped because the archive cannot be reached
    std::string failure;      // the storage's last failure on one line, while tests wait
    // Tests meant for other archives, left in the spool: how many for which (URL, empty for the local one).
    std::map<std::string, int> otherArchives;
};

// Sends every spooled test meant for archive (its URL, empty for the local
// "oxfile"), oldest first, each with its files in a transaction of its own; a
// test meant for another archive stays in the spool. Needs the log open.
// Stops at the first test the database does not take.
SpoolSending sendSpooledTests(IsamManager& isam, const std::string& archive = "");

// At start-up, when tests wait: opens the log for the send and closes it
// after (the store opens it again as always). nullopt when no test waits, or
// there is no log to open: without it nothing was ever kept here to send.
std::optional<SpoolSending> sendSpooledTestsAtStartUp(IsamManager& isam, const std::string& archive = "");

} // namespace qvn
