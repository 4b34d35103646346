/*
 * Copies the NewBase set onto the working master names that are still free, pairing the files
 * through MasterSetMapping. The set must have been installed before.
 */
#include "install/install_working_masters.h"

#include "install/name_taken.h"
#include "results/copy_working_file.h"
#include "results/working_file_names.h"

#include <stdexcept>

namespace qvn {

std::vector<std::string> installWorkingMasters(const std::filesystem::path& dir) {
    std::vector<std::string> created;
    for (const MasterSetEntry& entry : MasterSetMapping) {
        const std::filesystem::path target = dir / entry.workingMaster;
        // A working master already present is kept, and its set file is then not needed.
        if (nameTaken(target)) continue;
        const std::filesystem::path source = dir / masterSetFileName(MasterSet::NewBase, entry.number);
        if (copyWorkingFile(source.string(), target.string()) != 0)
            throw std::runtime_error("cannot copy " + source.string() + " to " + target.string());
        created.push_back(entry.workingMaster);
    }
    return created;
}

} // namespace qvn
