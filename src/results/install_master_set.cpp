/*
 * Copies a stored set over the working masters and records its name in a one-line file, from which
 * masterSetInUse later tells the set.
 */
#include "results/install_master_set.h"

#include "results/copy_working_file.h"
#include "results/working_file_io.h"

#include <string_view>

namespace qvn {

namespace {

constexpr std::string_view NewBaseName = "NewBase";
constexpr std::string_view WashBaseName = "WashBase";

} // namespace

std::vector<std::string> installMasterSet(MasterSet set) {
    std::vector<std::string> replaced;
    for (const MasterSetEntry& entry : MasterSetMapping)
        if (copyWorkingFile(masterSetFileName(set, entry.number), entry.workingMaster) == 0)
            replaced.push_back(entry.workingMaster);
    // Written whatever the copies returned, even when replaced is empty.
    writeWorkingFile(files::MasterSetInUse, std::string(set == MasterSet::WashBase ? WashBaseName : NewBaseName) + "\n");
    return replaced;
}

MasterSet masterSetInUse(const std::filesystem::path& dir) {
    const auto content = readWorkingFile((dir / files::MasterSetInUse).string());
    // The prefix test tolerates the newline after the name; a missing file or other text means
    // NewBase.
    return content && content->starts_with(WashBaseName) ? MasterSet::WashBase : MasterSet::NewBase;
}

} // namespace qvn
