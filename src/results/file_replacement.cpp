/*
 * Replaces a file's content through a temporary file beside it, and reads whole files into memory,
 * reporting the step that failed. replaceFileContent writes, syncs and closes the temporary,
 * renames it over the target and then syncs the directory; until the rename the old content stays
 * in place. Reads and writes go through FileIo, the other calls straight to the system.
 */
#include "results/file_replacement.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn {

namespace {

// A file without any write bit counts as read-only even for root, who would
// otherwise write through it: the operator marked it so on purpose.
bool isReadOnly(const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

mode_t defaultFileMode() {
    // umask can be read only by setting it, hence the second call that puts it back. With a mask
    // of 022 a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view content, const FileIo& io) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = io.write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure, since retrying could loop forever; a short write just moves done
        // on.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a directory that cannot be synced is not a
// failure of the replacement, which has already happened.
void syncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

const FileIo& FileIo::system() {
    static const FileIo io{[](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); },
                           [](int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }};
    return io;
}

ReplaceStep replaceFileContent(const std::string& target, std::string_view content, const FileIo& io) {
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && isReadOnly(st)) return ReplaceStep::TargetReadOnly;
    // mkstemp creates its file for the owner alone, so the mode is set explicitly, from the old
    // file where there is one.
    const mode_t mode = exists ? (st.st_mode & 07777) : defaultFileMode();

    const std::filesystem::path dir = std::filesystem::path(target).parent_path();
    // In the target's directory, because rename cannot cross file systems; mkstemp overwrites the
    // X's with the name it chose.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return ReplaceStep::CreateTemporary;

    ReplaceStep result = ReplaceStep::Done;
    // The data is synced before the rename, so the target's name does not come to point at content
    // not yet on disk.
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, content, io)) result = ReplaceStep::WriteTemporary;
    else if (::fsync(fd) != 0) result = ReplaceStep::SyncTemporary;
    // The descriptor is closed in either case, but an earlier error keeps its own code.
    if (::close(fd) != 0 && result == ReplaceStep::Done) result = ReplaceStep::WriteTemporary;
    if (result == ReplaceStep::Done && ::rename(temporary.c_str(), target.c_str()) != 0)
        result = ReplaceStep::RenameOverTarget;
    if (result != ReplaceStep::Done) {
        ::unlink(temporary.c_str());
        return result;
    }
    syncDirectory(dir);
    return ReplaceStep::Done;
}

ReplaceStep readFileBytes(const std::string& name, std::string& content, const FileIo& io) {
    content.clear();
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReplaceStep::OpenSource;
    struct stat st {};
    // Opening a directory for reading succeeds, so it is turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ReplaceStep::OpenSource;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = io.read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            // The caller gets no partial content.
            content.clear();
            return ReplaceStep::ReadSource;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReplaceStep::Done;
}

} // namespace qvn
