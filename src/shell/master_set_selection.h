#pragma once
// The screen that starts an automatic test (main-menu key 1): the operator
// picks NewBase or WashBase, its fourteen files become the working master
// files, and the roll identification follows.
#include "core/outcome.h"
#include "core/station.h"

namespace qvn {

// Any key but 1 and 2 copies nothing and shows the main menu. Returns with
// the cursor at row 0, column 0 when the roll identification returns.
Outcome selectMasterSet(Station& station);

} // namespace qvn
