#include "results/incomplete_test_mark.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace qvn {

namespace {

// The mark is a name in the directory: the directory's sync puts it on disk.
bool syncDirectoryOf(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(name).parent_path();
    // A bare name such as "frhead.qvn" has an empty parent path, which open would reject.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

std::string incompleteMarkOf(const std::string& header) { return header + IncompleteMarkSuffix; }

bool markTestIncomplete(const std::string& header) {
    // Never through a link: a mark planted as one would make a file wherever it points.
    const int fd = ::open(incompleteMarkOf(header).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return syncDirectoryOf(header);
}

bool markTestComplete(const std::string& header) {
    // A mark already gone is success too.
    if (::unlink(incompleteMarkOf(header).c_str()) != 0 && errno != ENOENT) return false;
    return syncDirectoryOf(header);
}

bool testMarkedIncomplete(const std::string& header) {
    return ::access(incompleteMarkOf(header).c_str(), F_OK) == 0;
}

} // namespace qvn
