/*
 * Keeps a file of fixed size on disk and removes it when its space is needed. The file is built
 * under a temporary name and renamed, so its real name appears only once the blocks are allocated
 * and synced.
 */
#include "platform/files/disk_reserve.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn {

bool keepDiskReserve() {
    struct stat st {};
    if (::lstat(DiskReserveName, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<uintmax_t>(st.st_size) == DiskReserveBytes)
        return true;
    const std::string temporary = std::string(DiskReserveName) + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool made = ::posix_fallocate(fd, 0, static_cast<off_t>(DiskReserveBytes)) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    if (made && ::rename(temporary.c_str(), DiskReserveName) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

bool giveUpDiskReserve(const char* near) {
    struct stat reserve {}, folder {};
    // Deleting frees room only on the same file system, hence the comparison of device numbers.
    if (::lstat(DiskReserveName, &reserve) != 0 || ::stat(near, &folder) != 0 || reserve.st_dev != folder.st_dev)
        return false;
    return ::unlink(DiskReserveName) == 0;
}

} // namespace qvn
