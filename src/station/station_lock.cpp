#include "station/station_lock.h"

#include "platform/program_exit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn {

namespace {

bool sameFile(int fd, const std::filesystem::path& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// A descriptor handed on by a warm restart still holds the lock: flock on it succeeds at once.
int handedOnDescriptor(const std::filesystem::path& path, const std::string& handedOn) {
    ::unsetenv(HandedOnLockVariable); // nothing the station starts is to find it
    if (handedOn.empty()) return -1;
    char* end = nullptr;
    const long fd = std::strtol(handedOn.c_str(), &end, 10);
    if (*end != '\0' || fd < 0 || fd > 65535 || !sameFile(static_cast<int>(fd), path)) return -1;
    if (::flock(static_cast<int>(fd), LOCK_EX | LOCK_NB) != 0) return -1;
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
}

std::string holderOf(int fd) {
    char pid[32] = {};
    const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    std::string text(pid, n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "unknown" : text;
}

[[noreturn]] void refuse(const std::filesystem::path& dir, const std::string& holder) {
    std::error_code ec;
    std::filesystem::path shown = std::filesystem::canonical(dir, ec);
    if (ec) shown = std::filesystem::absolute(dir);
    const std::string shownDir = shown.string();
    char message[1024];
    std::snprintf(message, sizeof message, StationInUseMessage, shownDir.c_str(), holder.c_str(), StationLockName);
    throw ProgramExit(ExitCode::StationDirectoryInUse, message);
}

[[noreturn]] void refuseLock(const std::filesystem::path& path, const std::string& why) {
    char message[1024];
    const std::string shown = std::filesystem::absolute(path).lexically_normal().string();
    std::snprintf(message, sizeof message, LockNotTakenMessage, shown.c_str(), why.c_str());
    throw ProgramExit(ExitCode::StationLockNotTaken, message);
}

// Why a lock that is there cannot be opened, in the operator's words.
std::string unusableBecause(const std::filesystem::path& path, int error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return "it is a symbolic link";
    if (error == EISDIR) return "it is a directory";
    return std::strerror(error);
}

// Opens the lock without following a link: a link planted there would have the
// station write its number into another file. -1 when there is none and it
// cannot be made (a directory the station may not write to).
int openLock(const std::filesystem::path& path, bool createWhenMissing) {
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | Flags | (createWhenMissing ? O_CREAT : 0), 0644);
    if (fd < 0 && errno == ENOENT) return -1;
    // A directory the station cannot write to (a read-only copy to look through)
    // can have nothing written twice: it runs with the lock when one is there, else without.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return -1;
        fd = ::open(path.c_str(), O_RDONLY | Flags);
    }
    if (fd < 0) refuseLock(path, unusableBecause(path, errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuseLock(path, "it is not a regular file");
    }
    return fd;
}

} // namespace

StationLock StationLock::take(const std::filesystem::path& dir, const std::string& handedOn, bool createWhenMissing) {
    const std::filesystem::path path = dir / StationLockName;
    if (int fd = handedOnDescriptor(path, handedOn); fd >= 0) return StationLock(fd);
    const int fd = openLock(path, createWhenMissing);
    if (fd < 0) return StationLock(-1);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const std::string holder = holderOf(fd);
        ::close(fd);
        refuse(dir, holder);
    }
    // The holder's number, for the message of a station started beside it; without
    // it the lock holds all the same and a refusal says "unknown".
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return StationLock(fd);
}

StationLock::StationLock(StationLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

StationLock::~StationLock() {
    if (fd_ >= 0) ::close(fd_);
}

void StationLock::handOnAcrossRestart() const {
    if (fd_ < 0) return;
    ::fcntl(fd_, F_SETFD, 0);
    ::setenv(HandedOnLockVariable, std::to_string(fd_).c_str(), 1);
}

} // namespace qvn
