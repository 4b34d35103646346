#pragma once
// A test that has begun but whose results are not all written: a mark file
// beside its header ("frhead.qvn.incomplete") from just before the header is
// replaced until the last reduction's files are in place. A test that ends
// early (a lost bus link, no service request, the operator's exit, a kill)
// leaves it, so the charts say the set is incomplete instead of drawing the
// last complete test's curves under the new roll's header. The header keeps
// its twelve lines, so every reader of the old layout still reads it.
#include <string>

namespace qvn {

inline constexpr const char* IncompleteMarkSuffix = ".incomplete";

// "frhead.qvn.incomplete" for "frhead.qvn".
std::string incompleteMarkOf(const std::string& header);

// Puts the mark down, on disk before the call returns; false when it cannot.
bool markTestIncomplete(const std::string& header);
// Takes it away once the test's files are all written; false when it stays.
bool markTestComplete(const std::string& header);
bool testMarkedIncomplete(const std::string& header);

} // namespace qvn
