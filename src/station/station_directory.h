#pragma once
// The station works in its directory: every working file, picture and the
// archive are named relative to it.
#include <string>

namespace qvn {

// Makes `dir` the current directory; `create` (for init) makes it first if it is
// not there. An empty `dir` keeps the current directory. A directory that cannot
// be used ends the program with code 2 and the reason.
void enterStationDirectory(const std::string& dir, bool create);

} // namespace qvn
