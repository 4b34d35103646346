#pragma once
// Where the single-test workflow goes after one of its screens. The test
// selection menu is its hub: runs, views and "return" entries lead back to
// it, so its loop, not a deeper call, shows it again.
#include "core/outcome.h"

namespace qvn {

enum class SingleTestNext {
    SelectTestMenu, // show the test selection menu again
    MainMenu,       // leave the workflow; the main menu is shown
    EndProgram,     // a run stopped on a failed bus operation
};

// After a single-test run or a comparison view: done, the selection menu
// comes next; or stopped, and the outcome is passed on to the main menu.
inline SingleTestNext nextAfter(Outcome outcome) {
    return outcome == Outcome::EndProgram ? SingleTestNext::EndProgram : SingleTestNext::SelectTestMenu;
}

} // namespace qvn
