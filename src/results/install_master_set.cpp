#include "results/install_master_set.h"

#include "results/copy_working_file.h"

namespace qvn {

std::vector<std::string> installMasterSet(MasterSet set) {
    std::vector<std::string> replaced;
    for (const MasterSetEntry& entry : MasterSetMapping)
        if (copyWorkingFile(masterSetFileName(set, entry.number), entry.workingMaster) == 0)
            replaced.push_back(entry.workingMaster);
    return replaced;
}

} // namespace qvn
