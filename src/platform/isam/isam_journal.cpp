#include "platform/isam/isam_journal.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace qvn {

namespace {

std::string hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps bytes from 0x80 up from becoming negative indexes: 0xE9 gives 14 and
    // 9, written "e9".
    for (unsigned char c : bytes) {
        out += Digits[c >> 4];
        out += Digits[c & 0x0F];
    }
    return out;
}

// UTC wall-clock time with milliseconds: the log is read by people across stations.
std::string timestamp() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Both parts come from one clock reading: 1500 ms becomes second 1 and ".500".
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64]; // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

} // namespace

IsamJournal::~IsamJournal() { close(); }

int IsamJournal::open(const std::string& path) {
    close();
    // A link planted in its place would have the transactions written into another file.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    fd_ = fd;
    return 0;
}

void IsamJournal::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int IsamJournal::begin() { return append("BEGIN"); }

int IsamJournal::write(std::string_view file, int64_t recnum, std::string_view image) {
    return append("WRITE " + std::string(file) + " " + std::to_string(recnum) + " " + hex(image));
}

int IsamJournal::remove(std::string_view file, int64_t recnum, std::string_view image) {
    return append("DELETE " + std::string(file) + " " + std::to_string(recnum) + " " + hex(image));
}

int IsamJournal::commit() { return append("COMMIT"); }

int IsamJournal::rollback() { return append("ROLLBACK"); }

int IsamJournal::append(std::string_view entry) {
    if (fd_ < 0) return EBADF;
    // One write(2) a line, so lines of several stations sharing a log never interleave.
    std::string line = timestamp() + " " + std::to_string(::getpid()) + " " + std::string(entry) + "\n";
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

} // namespace qvn
