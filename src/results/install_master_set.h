#pragma once
// Making a stored master set the reference of the automatic test: its files
// become the working master files that the charts and the archive compare with.
#include "results/working_file_names.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

// Copies each of the set's fourteen files onto its working master, in the
// mapping's order, and returns the working masters it replaced. A set file that
// cannot be copied (number 4, the no-data list, is never saved from a test)
// leaves its working master as it was; the others are copied all the same.
// Names the set in "mastset.qvn" too, so the verdicts take that set's limits.
std::vector<std::string> installMasterSet(MasterSet set);

// The set the working masters came from; NewBase, which they start as, when
// no set has been chosen yet.
MasterSet masterSetInUse(const std::filesystem::path& dir = ".");

} // namespace qvn
