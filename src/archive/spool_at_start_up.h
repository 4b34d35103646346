#pragma once
// At start-up the tests kept on the station go to the plant database when it
// is back, and the operator is told how many went and how many still wait.
#include "core/station.h"

namespace qvn {

void sendAndTellSpooledTests(Station& station);

} // namespace qvn
