/*
 * Passes a string across an exec in a memory file. carryKeys fills the file and hands its
 * descriptor to the caller; takeCarriedKeys reads from the descriptor's current position to the
 * end and closes it. When a read, write or seek fails, the descriptor is closed before the
 * exception leaves.
 */
#include "platform/restart/carried_keys.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace qvn {

namespace {

std::runtime_error systemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

int carryKeys(std::string_view keys) {
    // Without MFD_CLOEXEC: the descriptor is the restarted program's to read.
    const int fd = ::memfd_create("qvn-unread-keys", 0);
    if (fd < 0) throw systemError("cannot keep the unread keys");
    size_t written = 0;
    while (written < keys.size()) {
        const ssize_t n = ::write(fd, keys.data() + written, keys.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The error is built before the close, which may change errno.
            const std::runtime_error error = systemError("cannot keep the unread keys");
            ::close(fd);
            throw error;
        }
        written += static_cast<size_t>(n);
    }
    // The file offset belongs to the open file and survives exec; without this rewind the reader
    // would start at the end and get no keys.
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        const std::runtime_error error = systemError("cannot keep the unread keys");
        ::close(fd);
        throw error;
    }
    return fd;
}

std::string takeCarriedKeys(int fd) {
    std::string keys;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::runtime_error error = systemError("cannot read the keys left before the restart");
            ::close(fd);
            throw error;
        }
        if (n == 0) break;
        keys.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return keys;
}

} // namespace qvn
