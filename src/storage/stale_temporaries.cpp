/*
 * Goes through the current directory and the spool folder, asks temporaryTarget which file each
 * entry was to replace, and removes the regular files whose target passes that folder's own test.
 */
#include "storage/stale_temporaries.h"

#include "platform/files/file_replacement.h"
#include "storage/archive_spool.h"
#include "storage/archived_files.h"

#include <filesystem>
#include <string>

namespace qvn {

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    // Strictly longer, so a name that is nothing but the ending does not match.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The targets the station replaces in its directory: working files and archive copies.
bool stationTarget(const std::string& target) {
    if (endsWith(target, ".qvn")) return true;
    // The dot belongs to the ending: number 13 matches "K1C1101.13" but not "K1C1101.113".
    for (const ArchivedFile& archived : ArchivedFiles)
        if (endsWith(target, "." + std::to_string(archived.number))) return true;
    return false;
}

int removeIn(const fs::path& dir, bool (*ours)(const std::string& target)) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened gives an empty loop and counts 0.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const auto target = temporaryTarget(entry.path().filename().string());
        if (target && ours(*target) && fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

} // namespace

int removeStaleTemporaries() {
    return removeIn(".", stationTarget) +
           removeIn(SpoolFolderName, [](const std::string& target) { return endsWith(target, SpoolFileExtension); });
}

} // namespace qvn
