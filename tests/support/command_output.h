#pragma once
// What a shell command writes on its standard output, for the outside tools
// the tests judge by (Poppler, Python's csv module).
#include <string>

namespace qvn::testing {

// Everything the command printed; empty when it cannot be run.
std::string commandOutput(const std::string& command);

} // namespace qvn::testing
