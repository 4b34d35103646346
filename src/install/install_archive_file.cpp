/*
 * Builds the empty archive through the ISAM backend that the archive name and folder select. An
 * archive that is already there counts as success and gives an empty list.
 */
#include "install/install_archive_file.h"

#include "platform/isam/archive_url.h"
#include "platform/isam/isam_manager.h"
#include "platform/isam/make_isam_backend.h"
#include "storage/archive_file.h"

#include <stdexcept>

namespace qvn {

std::vector<std::string> installArchiveFile(const std::filesystem::path& dir, const std::string& archive,
                                            const std::string& station) {
    IsamManager manager(makeIsamBackend(archive, dir, station));
    int handle = manager.isbuild(ArchiveFileName, ArchiveRecordLength, ArchiveKey, BrowseOpenMode);
    if (handle < 0) {
        // This is the one failure that is not an error, and it makes a repeated installation
        // harmless to stored tests.
        if (manager.iserrno() == IsamFileExists) return {};
        const std::string where = archive.empty() ? (dir / ArchiveFileName).string()
                                                  : std::string(ArchiveFileName) + " in " + archiveUrlForDisplay(archive);
        const std::string reason = manager.isfailure();
        throw std::runtime_error("cannot build the archive file " + where + ", iserrno " +
                                 std::to_string(manager.iserrno()) + (reason.empty() ? "" : ": " + reason));
    }
    // A successful isbuild leaves the file open under the handle, so it is closed before the
    // manager goes away.
    manager.isclose(handle);
    return {ArchiveFileName};
}

} // namespace qvn
