#pragma once
// What is checked before the identification screen of a test, so that the
// operator does not type a roll's fields for a test that cannot be kept or
// measured: the instruments answer, the archive can take the test (reachable,
// and disk space for its files, copies and spool), the limits loaded, and the
// master is a measured roll.
#include "core/station.h"

#include <string>
#include <vector>

namespace qvn {

struct PreFlight {
    std::vector<std::string> refusals; // the test cannot begin
    std::vector<std::string> warnings; // it can, but its result is worth less
    bool operator==(const PreFlight&) const = default;
};

PreFlight checkBeforeATest(Station& station);

} // namespace qvn
