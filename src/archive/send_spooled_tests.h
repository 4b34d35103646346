#pragma once
// Sending the tests kept on the station to the plant database once it can be
// reached: at the next store and at start-up.
#include "core/station.h"

namespace qvn {

// Sends every spooled test, oldest first, each with its files in a
// transaction of its own, and tells the operator how many went. Needs the
// log open. Stops at the first test the database does not take; returns how
// many still wait.
int sendSpooledTests(Station& station);

// At start-up, when tests wait: opens the log for the send and closes it
// after (the store opens it again as always); tells the operator when tests
// still wait.
void sendSpooledTestsAtStartUp(Station& station);

} // namespace qvn
