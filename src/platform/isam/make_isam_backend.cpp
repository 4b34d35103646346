#include "platform/isam/make_isam_backend.h"

#include "platform/isam/sqlite_backend.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace qvn {

std::unique_ptr<IsamBackend> makeIsamBackend(const std::string& archive, const std::filesystem::path& dir,
                                             const std::string& station) {
    if (archive.empty()) return std::make_unique<SqliteBackend>(dir, station);
    throw std::invalid_argument("archive '" + archive +
                                "' is not supported: this station keeps its archive in the local \"oxfile\" "
                                "(leave --archive and QVN_ARCHIVE unset)");
}

std::string stationName() {
    if (const char* name = std::getenv("QVN_STATION"); name && *name) return name;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !*host) return "station";
    return host;
}

} // namespace qvn
