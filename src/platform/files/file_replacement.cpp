#include "platform/files/file_replacement.h"

#include "platform/files/disk_reserve.h"
#include "platform/files/regular_file.h"

#include <cerrno>
#include <cctype>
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view content, const FileIo& io) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = io.write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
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

// A new content written beside its target, not yet synced or renamed.
struct Temporary {
    ReplaceStep step = ReplaceStep::Done;
    std::string name;
    int fd = -1;
    int error = 0; // errno of the step that failed
};

Temporary writeTemporary(const std::string& target, std::string_view content, const FileIo& io) {
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && isReadOnly(st)) return {ReplaceStep::TargetReadOnly};
    // Known before anything is written, so files replaced together are never replaced in part.
    if (exists && S_ISDIR(st.st_mode)) return {ReplaceStep::RenameOverTarget};
    const mode_t mode = exists ? (st.st_mode & 07777) : defaultFileMode();

    Temporary temporary{ReplaceStep::Done, target + std::string(TemporarySuffix)};
    temporary.fd = ::mkstemp(temporary.name.data());
    if (temporary.fd < 0) return {ReplaceStep::CreateTemporary, {}, -1, errno};
    if (::fchmod(temporary.fd, mode) != 0 || !writeAll(temporary.fd, content, io)) {
        temporary.step = ReplaceStep::WriteTemporary;
        temporary.error = errno;
    }
    return temporary;
}

// Closes the synced temporary and renames it over its target; a failed one is removed.
ReplaceStep finish(Temporary& temporary, const std::string& target) {
    if (temporary.fd >= 0 && ::close(temporary.fd) != 0 && temporary.step == ReplaceStep::Done)
        temporary.step = ReplaceStep::WriteTemporary;
    temporary.fd = -1;
    if (temporary.step == ReplaceStep::Done && ::rename(temporary.name.c_str(), target.c_str()) != 0)
        temporary.step = ReplaceStep::RenameOverTarget;
    if (temporary.step != ReplaceStep::Done && !temporary.name.empty()) ::unlink(temporary.name.c_str());
    return temporary.step;
}

} // namespace

const FileIo& FileIo::system() {
    static const FileIo io{[](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); },
                           [](int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }};
    return io;
}

namespace {

Temporary replaceOnce(const std::string& target, std::string_view content, const FileIo& io) {
    Temporary temporary = writeTemporary(target, content, io);
    if (temporary.step == ReplaceStep::Done && ::fsync(temporary.fd) != 0) {
        temporary.step = ReplaceStep::SyncTemporary;
        temporary.error = errno;
    }
    finish(temporary, target);
    return temporary;
}

bool noRoom(int error) { return error == ENOSPC || error == EDQUOT; }

} // namespace

ReplaceStep replaceFileContent(const std::string& target, std::string_view content, const FileIo& io) {
    Temporary temporary = replaceOnce(target, content, io);
    // A disk others filled: the room kept for this moment is given up, once.
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (temporary.step != ReplaceStep::Done && noRoom(temporary.error) &&
        giveUpDiskReserve(folder.empty() ? "." : folder.c_str()))
        temporary = replaceOnce(target, content, io);
    if (temporary.step != ReplaceStep::Done) return temporary.step;
    syncDirectory(folder);
    return ReplaceStep::Done;
}

std::vector<ReplaceStep> replaceFilesContent(const std::vector<FileContent>& files, const FileIo& io) {
    std::vector<ReplaceStep> steps;
    steps.reserve(files.size());
    for (const FileContent& file : files) {
        Temporary temporary = writeTemporary(file.target, file.content, io);
        steps.push_back(finish(temporary, file.target));
    }
    return steps;
}

namespace {

TogetherReplacement replaceTogetherOnce(const std::vector<FileContent>& files, const FileIo& io, int& error) {
    std::vector<Temporary> temporaries;
    temporaries.reserve(files.size());
    TogetherReplacement result;
    for (const FileContent& file : files) {
        temporaries.push_back(writeTemporary(file.target, file.content, io));
        Temporary& temporary = temporaries.back();
        if (temporary.step == ReplaceStep::Done && ::fsync(temporary.fd) != 0) {
            temporary.step = ReplaceStep::SyncTemporary;
            temporary.error = errno;
        }
        if (temporary.step != ReplaceStep::Done) {
            result = {temporary.step, file.target};
            error = temporary.error;
            break;
        }
    }
    for (size_t i = 0; i < temporaries.size(); ++i) {
        // One failure and none is renamed: finish removes a temporary marked failed.
        if (result.step != ReplaceStep::Done && temporaries[i].step == ReplaceStep::Done)
            temporaries[i].step = result.step;
        if (finish(temporaries[i], files[i].target) != ReplaceStep::Done && result.step == ReplaceStep::Done)
            result = {temporaries[i].step, files[i].target};
    }
    return result;
}

} // namespace

TogetherReplacement replaceFilesTogether(const std::vector<FileContent>& files, const FileIo& io) {
    int error = 0;
    TogetherReplacement result = replaceTogetherOnce(files, io, error);
    const std::filesystem::path folder =
        files.empty() ? std::filesystem::path() : std::filesystem::path(files.front().target).parent_path();
    // A disk others filled: the room kept for this moment is given up, once.
    if (result.step != ReplaceStep::Done && noRoom(error) && giveUpDiskReserve(folder.empty() ? "." : folder.c_str()))
        result = replaceTogetherOnce(files, io, error);
    if (result.step == ReplaceStep::Done && !files.empty()) syncDirectory(folder);
    return result;
}

std::optional<std::string> temporaryTarget(std::string_view name) {
    const size_t random = TemporarySuffix.size() - 1;
    if (name.size() <= TemporarySuffix.size() || name[name.size() - TemporarySuffix.size()] != '.') return std::nullopt;
    for (char c : name.substr(name.size() - random))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    return std::string(name.substr(0, name.size() - TemporarySuffix.size()));
}

ReplaceStep readFileBytes(const std::string& name, std::string& content, const FileIo& io) {
    RegularFileRead read = readRegularFile(name, WorkingFileMaxBytes, io);
    content = read.content ? std::move(*read.content) : std::string();
    return read.step;
}

} // namespace qvn
