/*
 * Sees to it that the log exists before the file manager opens it, and reports the first step that
 * failed.
 */
#include "storage/archive_log.h"

#include "storage/archive_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qvn {

namespace {

std::optional<ArchiveLogFailure> createWhenMissing() {
    // O_EXCL leaves an existing log untouched, so EEXIST is the ordinary case and not a failure.
    int fd = ::open(RecoveryLogName, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return std::nullopt;
        return ArchiveLogFailure{ArchiveLogFailure::Step::Create, errno};
    }
    if (::close(fd) != 0) return ArchiveLogFailure{ArchiveLogFailure::Step::Close, errno};
    return std::nullopt;
}

} // namespace

std::optional<ArchiveLogFailure> openArchiveLog(IsamManager& isam) {
    std::optional<ArchiveLogFailure> failure = createWhenMissing();
    if (!failure && isam.islogopen(RecoveryLogName) < 0)
        failure = ArchiveLogFailure{ArchiveLogFailure::Step::Open, isam.iserrno()};
    // Runs last, after iserrno has been taken into failure.
    if (failure) isam.iscleanup();
    return failure;
}

} // namespace qvn
