#pragma once
// The single-test workflow's menus (main-menu key 2): the test selection
// menu of the four measurements that run singly, and for each of them the
// test menu that starts it or views its latest result.
#include "shell/single_test_next.h"
#include "core/outcome.h"
#include "core/station.h"
#include "core/test_kind.h"

namespace qvn {

// Shows the selection menu until a choice leaves the workflow. '9' ends the
// program with exit code 0; '8' and every key not on the menu (0, Enter, Esc,
// the arrows) show the main menu.
Outcome selectTestMenu(Station& station);

// The test menu of one measurement: 1 its identification, 2 its comparison
// view, 3 back to the selection menu, any other key the main menu.
SingleTestNext testMenu(Station& station, TestKind kind);

} // namespace qvn
