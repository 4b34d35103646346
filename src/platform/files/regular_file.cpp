/*
 * Reads a file whole into memory, or says why it could not. Kind and size are checked by name
 * first, then the kind again on the open descriptor, since the name may lead elsewhere by then.
 * The outcome is one RegularFileRead: content on success, otherwise a step and a text, with an
 * errno where a system call failed.
 */
#include "platform/files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn {

namespace {

RegularFileRead failed(int error, ReplaceStep step = ReplaceStep::OpenSource) {
    return {std::nullopt, step, error, std::strerror(error)};
}

RegularFileRead refused(const std::string& why) { return {std::nullopt, ReplaceStep::OpenSource, 0, why}; }

std::string notRegular(const struct stat& st) { return "it is " + fileKindText(st.st_mode) + ", not a regular file"; }

std::string tooLarge(size_t maxBytes) { return "it is larger than " + sizeText(maxBytes); }

} // namespace

std::string fileKindText(unsigned mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "a regular file";
}

// Only whole multiples are shortened: 16777216 gives "16 MiB", 1572864 stays "1572864 bytes".
std::string sizeText(size_t bytes) {
    if (bytes >= OneMiB && bytes % OneMiB == 0) return std::to_string(bytes / OneMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

RegularFileRead readRegularFile(const std::string& name, size_t maxBytes, const FileIo& io) {
    // Looked at before it is opened: opening a device can have effects of its own (a tape rewinds).
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return failed(errno);
    if (!S_ISREG(st.st_mode)) return refused(notRegular(st));
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return refused(tooLarge(maxBytes));

    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    RegularFileRead result;
    // This refills st from the opened file, so the buffer below is sized for what is really read.
    if (::fstat(fd, &st) != 0) result = failed(errno);
    else if (!S_ISREG(st.st_mode)) result = refused(notRegular(st));
    else {
        // Read into room for the size the file has, up to one byte past the bound: a file
        // that grows meanwhile is caught as well.
        std::string content(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1, '\0');
        size_t used = 0;
        for (;;) {
            // Growth doubles up to the bound plus one: from 10 bytes with a bound of 100, 11, 22,
            // 44, 88, 101. A full buffer here is still below that cap, so the read never gets zero
            // room, which would pass for end of file.
            if (used == content.size()) content.resize(std::min(2 * content.size(), maxBytes + 1));
            const ssize_t n = io.read(fd, content.data() + used, content.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = failed(errno, ReplaceStep::ReadSource);
                break;
            }
            if (n == 0) {
                content.resize(used);
                result.content = std::move(content);
                break;
            }
            used += static_cast<size_t>(n);
            // Exactly maxBytes is accepted; the spare byte filling up proves the file is larger.
            if (used > maxBytes) {
                result = refused(tooLarge(maxBytes));
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

} // namespace qvn
