#pragma once
// The working files a full automatic test leaves on the simulated bench: the
// simulated test set's replies for a roll under test and a master roll, put
// through the reductions, with both header files.
#include <cstdint>

namespace qvn::test {

// Writes the test's files and the working master files into the current directory.
void writeSimulatedTestFiles(uint64_t testRollSeed, uint64_t masterRollSeed);

} // namespace qvn::test
