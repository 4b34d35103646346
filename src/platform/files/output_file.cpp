#include "platform/files/output_file.h"

#include "platform/files/regular_file.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MostLinksFollowed = 40;

// Where a name that is not there leads: each link followed to its target, which
// is then made, as a shell's `>` makes it. (A name that is there is found by
// realpath, which also knows the kernel's own links under /proc.)
bool followLinks(const std::string& name, std::string& target, int& error) {
    std::filesystem::path at = name;
    for (int followed = 0; followed <= MostLinksFollowed; ++followed) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                error = errno;
                return false;
            }
            target = at.string();
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = at.string();
            return true;
        }
        std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(at.c_str(), to.data(), to.size());
        if (length < 0) {
            error = errno;
            return false;
        }
        to.resize(static_cast<size_t>(length));
        const std::filesystem::path next = to;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    error = ELOOP;
    return false;
}

// The descriptor /dev/stdout and its kin stand for: written through as it is
// (its offset, its O_APPEND), as a shell writes `> /dev/stdout`.
std::optional<int> descriptorNamed(std::string_view name) {
    if (name == "/dev/stdout") return STDOUT_FILENO;
    if (name == "/dev/stderr") return STDERR_FILENO;
    for (std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!name.starts_with(folder)) continue;
        name.remove_prefix(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
        if (error == std::errc() && end == name.data() + name.size() && fd >= 0) return fd;
    }
    return std::nullopt;
}

mode_t defaultFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncDirectoryOf(const std::string& file) {
    const std::filesystem::path dir = std::filesystem::path(file).parent_path();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool outputStreams(const std::string& name) {
    struct stat st {};
    return descriptorNamed(name) || (::stat(name.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)));
}

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {
    if (const auto given = descriptorNamed(name_)) {
        streams_ = true;
        fd_ = ::fcntl(*given, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) fail("cannot write", errno);
        return;
    }
    struct stat st {};
    const bool exists = ::stat(name_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        fail("cannot write", errno);
        return;
    }
    if (exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        // Written through: /dev/null, a terminal or a pipe stay what they are.
        streams_ = true;
        fd_ = ::open(name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) fail("cannot open", errno);
        return;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        problem_ = "cannot write " + name_ + ": it is " + fileKindText(st.st_mode) +
                   " (only a file, a character device or a FIFO is written)";
        return;
    }
    if (exists && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        problem_ = "cannot write " + name_ + ": it is read-only";
        return;
    }
    // The file itself is replaced, never a link on the way to it.
    int error = 0;
    if (exists) {
        char* real = ::realpath(name_.c_str(), nullptr);
        if (!real) {
            fail("cannot write", errno);
            return;
        }
        target_ = real;
        std::free(real);
    } else if (!followLinks(name_, target_, error)) {
        fail("cannot write", error);
        return;
    }
    temporary_ = target_ + ".part.XXXXXX";
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temporary_.clear();
        fail("cannot create", errno);
        return;
    }
    if (::fchmod(fd_, exists ? (st.st_mode & 07777) : defaultFileMode()) != 0) fail("cannot create", errno);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    removeTemporary();
}

void OutputFile::fail(const std::string& what, int error) {
    if (problem_.empty()) problem_ = what + " " + name_ + ": " + std::strerror(error);
}

void OutputFile::removeTemporary() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool OutputFile::write(std::string_view bytes) {
    if (fd_ < 0 || !problem_.empty()) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail("cannot write", n < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool OutputFile::commit() {
    if (fd_ < 0 || !problem_.empty()) return false;
    // A stream has nothing to sync: the device or the reader took each write.
    if (!streams_ && ::fsync(fd_) != 0) fail("cannot write", errno);
    if (::close(fd_) != 0) fail("cannot write", errno);
    fd_ = -1;
    if (!problem_.empty() || streams_) return problem_.empty();
    // Looked at again: what took the target's place meanwhile is never renamed over.
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        problem_ = "cannot write " + name_ + ": it became " + fileKindText(st.st_mode) + " meanwhile, left as it is";
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail("cannot write", errno);
        return false;
    }
    temporary_.clear();
    syncDirectoryOf(target_);
    return true;
}

OutputFileBuffer::OutputFileBuffer(OutputFile& file, size_t size) : file_(file), buffer_(size) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool OutputFileBuffer::drain() {
    const bool written = file_.write(std::string_view(pbase(), static_cast<size_t>(pptr() - pbase())));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

OutputFileBuffer::int_type OutputFileBuffer::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int OutputFileBuffer::sync() { return drain() ? 0 : -1; }

} // namespace qvn
