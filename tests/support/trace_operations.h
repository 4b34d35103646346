#pragma once
// A station's --trace read back as short lines ("out 4 B200000", "clear 28",
// "delay 2000", "enter 28 16"; output options other than 81h are added:
// "out 4 B100200 85h"; a failed call whose result matters ends in " failed").
// gpibStatus runs and progress lines are left out.
#include <cstdint>
#include <string>
#include <vector>

namespace qvn::test {

std::vector<std::string> traceOperations(const std::vector<std::string>& jsonLines);

// The texts sent to addr, in order.
std::vector<std::string> sentTo(const std::vector<std::string>& operations, const std::string& addr);
// The sum of the delays among the operations.
uint64_t delayedMsOf(const std::vector<std::string>& operations);

// The lines of `all` from the first one equal to `from` on (empty when there is none).
std::vector<std::string> from(const std::vector<std::string>& all, const std::string& first);
// Where `line` stands in `all`; -1 when it is not there.
long indexOf(const std::vector<std::string>& all, const std::string& line);

} // namespace qvn::test
