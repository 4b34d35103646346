#pragma once
// Where the single-test workflow goes after one of its screens. The test
// selection menu is its hub: runs, views and "return" entries lead back to
// it, so its loop, not a deeper call, shows it again.
namespace qvn {

enum class SingleTestNext {
    SelectTestMenu, // show the test selection menu again
    MainMenu,       // leave the workflow; the main menu is shown
    EndProgram,     // a run stopped on a failed bus operation
};

} // namespace qvn
