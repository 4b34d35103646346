#pragma once

namespace qvn {

// What a function started from the main menu hands back to it.
enum class Outcome {
    ShowMenu,   // done: the main menu is shown again
    EndProgram, // a sequence, run or step stopped on a failed bus operation (or key 8)
};

} // namespace qvn
